/*
 * Checks how the recent list in the configuration file is read, extended and saved. A file is
 * loaded through CConfigDoc, wrapped in a CConfigType root and reached through its FileMRU list.
 * Changes made to the list show up when that root is saved.
 */
#include "document/tour/CConfigDoc.h"
#include "tests/document/Fixtures.h"

#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

namespace doctest {
namespace {

std::vector<std::string> Entries(const CFileMRUType& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetFilePathCount(); ++i)
        out.push_back(list.GetFilePathAt(i).GetValue());
    return out;
}

TEST(ConfigDoc, EmptyListReceivesItsFirstEntryByAppending) {
    const TempFolder folder;
    const std::string path = folder.File("config.xml");
    platform::fs::WriteFileAtomic(path, ReadFixture("config_empty.xml"));
    CConfigDoc doc;
    CConfigType root(doc.Load(path));
    CFileMRUType list = root.GetFileMRU();
    EXPECT_EQ(list.GetFilePathCount(), 0);
    // Inserting at 0 needs an entry already there to stand before, so the first one has to be
    // appended.
    EXPECT_THROW(list.InsertFilePathAt(std::string(".\\a.vtp"), 0), platform::xml::CXmlException);
    list.AddFilePath(std::string(".\\a.vtp"));
    doc.Save(path, root);
    EXPECT_EQ(platform::fs::ReadTextFile(path).value_or(""),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n  "
              "<FileMRU><FilePath>.\\a.vtp</FilePath></FileMRU>\n</Config>\n");
}

TEST(ConfigDoc, ReadsInDocumentOrderAndIgnoresASecondList) {
    CConfigDoc doc;
    const CConfigType root(doc.Load(FixturePath("config_two_lists.xml")));
    EXPECT_EQ(
        Entries(root.GetFileMRU()),
        (std::vector<std::string>{".\\samples\\harbour.vtp", "..\\work\\b.vtp", "D:\\c.vtp"}));
    // The second list is still counted although GetFileMRU reads the first.
    EXPECT_EQ(root.GetFileMRUCount(), 2);
}

// Element names are case-sensitive, so only y counts.
TEST(ConfigDoc, LowerCaseEntryIsNotAnEntry) {
    const CConfigType root(platform::xml::Document::Parse(
        "<C><FileMRU><filepath>x</filepath><FilePath>y</FilePath></FileMRU></C>"));
    EXPECT_EQ(root.GetFileMRU().GetFilePathCount(), 1);
}

}  // namespace
}  // namespace doctest
