/*
 * Each override first appends its method name, plus its argument if it takes one, to a shared log
 * and then applies the change, so a test can check the order of calls as well as the entries and
 * selection left behind.
 */
#pragma once
// An in-place combo box for tests: keeps its entries and selection and records every call.

#include "model/CComboBoxBase.h"

#include <optional>
#include <string>
#include <vector>

class RecordingComboBox : public CComboBoxBase {
public:
    void Clear() override {
        m_calls.push_back("Clear");
        m_entries.clear();
        m_selected.reset();
    }
    void Add(const std::string& text) override {
        m_calls.push_back("Add " + text);
        m_entries.push_back(text);
    }
    // The index is kept as given, without comparing it to the entries.
    void Select(int index) override {
        m_calls.push_back("Select " + std::to_string(index));
        m_selected = index;
    }
    void SelectNone() override {
        m_calls.push_back("SelectNone");
        m_selected.reset();
    }

    const std::vector<std::string>& Calls() const { return m_calls; }
    void ForgetCalls() { m_calls.clear(); }
    const std::vector<std::string>& Entries() const { return m_entries; }
    std::optional<int> Selected() const { return m_selected; }

private:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_entries;
    std::optional<int> m_selected;
};
