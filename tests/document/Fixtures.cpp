/*
 * Locates, reads and parses fixture files, turns document records into one-line strings and
 * provides a self-deleting folder for saved files. ParseFixture runs through ReadFixture, which
 * gets its path from FixturePath. The record overloads of Text build on each other down to the one
 * for CSchemaType, so a record's string needs its printed members to be present.
 */
#include "tests/document/Fixtures.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace doctest {

std::string FixturePath(const std::string& name) {
    return platform::fs::Join(platform::fs::FromNative(bvtest::FixturesDir() + "/document"), name);
}

std::string ReadFixture(const std::string& name) {
    const auto text = platform::fs::ReadTextFile(FixturePath(name));
    // A non-fatal check: the function must still return a string, so an unreadable file marks the
    // test as failed and yields empty text.
    EXPECT_TRUE(text) << name;
    return text.value_or(std::string());
}

platform::xml::Document ParseFixture(const std::string& name) {
    return platform::xml::Document::Parse(ReadFixture(name));
}

std::string Text(const platform::xml::CSchemaType& value) { return value.ToString(); }

std::string Text(const CColorType& c) {
    return Text(c.GetRed()) + "," + Text(c.GetGreen()) + "," + Text(c.GetBlue());
}

std::string Text(const CLocationType& l) { return Text(l.GetX()) + "," + Text(l.GetY()); }

std::string Text(const CSizeType& s) { return Text(s.GetWidth()) + " x " + Text(s.GetHeight()); }

std::string Text(const CFontType& f) {
    return Text(f.GetName()) + "/" + Text(f.GetSize()) + "/" + Text(f.GetBold()) + "/" +
           Text(f.GetItalic());
}

std::string Text(const CActionType& a) {
    return Text(a.GetKind()) + "|" + Text(a.GetActionImagePath()) + "|" + Text(a.GetHref()) + "|" +
           Text(a.GetTargetKind());
}

std::string Text(const CScrollbarType& b) {
    return Text(b.GetBackColor()) + "|" + Text(b.GetBarImage()) + "|" + Text(b.GetMOImage()) + "|" +
           Text(b.GetMDImage());
}

std::string Text(const CButtonImageType& b) {
    return Text(b.GetBackColor()) + "|" + Text(b.GetImage()) + "|" + Text(b.GetMOImage()) + "|" +
           Text(b.GetMDImage());
}

std::string Text(const CHotspotType& h) {
    // Semicolons separate the nine parts because nested colours and positions already contain
    // commas.
    return Text(h.GetPosition()) + ";" + Text(h.GetSize()) + ";" + Text(h.GetColor()) + ";" +
           Text(h.GetImage()) + ";" + Text(h.GetMOImage()) + ";" + Text(h.GetMDImage()) + ";" +
           Text(h.GetHint()) + ";" + Text(h.GetHintColor()) + ";" + Text(h.GetVisible());
}

CSkinType SkinRoot(const platform::xml::Document& document) {
    const CVirtualTourType root(document);
    // Wraps the root element itself, not a Skin child below it.
    return CSkinType(root, document.DocumentElement());
}

TempFolder::TempFolder() : m_path(platform::fs::MakeTempFolder("bvdoc")) {}

TempFolder::~TempFolder() { platform::fs::RemoveTree(m_path); }

std::string TempFolder::File(const std::string& name) const {
    // Only composes the path; no file is created.
    return platform::fs::Join(m_path, name);
}

}  // namespace doctest
