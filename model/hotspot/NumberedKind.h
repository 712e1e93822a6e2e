#pragma once
// The numbering every hotspot kind and the compass share: one class-wide counter per kind,
// set back to 0 before a project is read, from which InitNew takes the next number for the
// display name ("Image hotspot" 1, 2, ...). Mixed into each kind as NumberedKind<Kind>, so
// that each kind owns its counter while the scene and map kinds of one target share a name.

#include <string>

namespace hotspot {

// The kind's name followed directly by the number.
std::string NumberedName(unsigned nameId, int number);

}  // namespace hotspot

template <class Kind>
class NumberedKind {
public:
    static void ResetNumbering() { s_counter = 0; }
    // The kind's counter, for a failed load to put back what it reset.
    static int GetNumberingCounter() { return s_counter; }
    static void SetNumberingCounter(int counter) { s_counter = counter; }

protected:
    void TakeNextNumber() { m_number = ++s_counter; }
    // The name with this instance's number; 0 before InitNew numbered it.
    std::string NumberedDisplayName(unsigned nameId) const {
        return hotspot::NumberedName(nameId, m_number);
    }

private:
    inline static int s_counter = 0;
    int m_number = 0;
};
