/*
 * Checks saving and loading of documents through real files in temporary folders. A root built in
 * memory is detached and needs SetRootElementName before Save, which then takes it into the
 * document; a root made from Load belongs to its document already and keeps its own name. Several
 * tests compare the whole file, so quotes, line ends and child order matter. Bad content and
 * failed loads raise CXmlException, while a failed write raises an ordinary exception.
 */
#include "document/tour/CConfigDoc.h"
#include "document/tour/CVirtualTourDoc.h"
#include "tests/document/Fixtures.h"

#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <thread>

namespace doctest {
namespace {

using platform::xml::CComError;
using platform::xml::CXmlException;

// The refusal has to come before any file is created, and the root stays detached.
TEST(XmlDocumentSave, DetachedRootWithoutNameWritesNothing) {
    const TempFolder folder;
    CVirtualTourDoc doc;
    CVirtualTourType root;
    root.AddSoftware("Brimvale");
    try {
        doc.Save(folder.File("a.vtp"), root);
        FAIL() << "saved";
    } catch (const CXmlException& e) {
        EXPECT_EQ(e.GetMessage(), "Call SetRootElementName first");
    }
    EXPECT_FALSE(platform::fs::FileExists(folder.File("a.vtp")));
    EXPECT_TRUE(root.IsDetached());
}

// Version goes in before Software and the file shows that order. A new document gets a declaration
// in single quotes with no line break after it.
TEST(XmlDocumentSave, WritesDeclarationRootAndChildrenInAddOrder) {
    const TempFolder folder;
    CVirtualTourDoc doc;
    doc.SetRootElementName("", "VirtualTour");
    CVirtualTourType root;
    root.AddVersion("2");
    root.AddSoftware("S");
    doc.Save(folder.File("a.vtp"), root);
    EXPECT_EQ(
        platform::fs::ReadTextFile(folder.File("a.vtp")).value_or(""),
        "<?xml version='1.0' encoding='UTF-8'?><VirtualTour xmlns:xsi=\"http://www.w3.org/2001/"
        "XMLSchema-instance\"><Version>2</Version><Software>S</Software></VirtualTour>");
    // The root now lives in the saved document: a second save writes the same document again.
    root.AddLinkMap(*std::make_unique<CLinkMapType>());
    doc.Save(folder.File("b.vtp"), root);
    // Searching for the closing tag too proves that the late child landed last inside the root.
    EXPECT_NE(platform::fs::ReadTextFile(folder.File("b.vtp"))
                  .value_or("")
                  .find("<LinkMap/></VirtualTour>"),
              std::string::npos);
}

// The element, the skin and the root are each built detached and then joined from the inside out.
// The root's tag comes from SetRootElementName, so it is Skin here despite the type.
TEST(XmlDocumentSave, NoTemporaryNameReachesTheFile) {
    const TempFolder folder;
    CVirtualTourDoc doc;
    doc.SetRootElementName("", "Skin");
    CVirtualTourType root;
    CSkinType skin;
    CSkinElementType element;
    skin.AddSkinElement(element);
    root.AddSkin(skin);
    doc.Save(folder.File("s.sk"), root);
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("s.sk")).value_or("").find("tmp"),
              std::string::npos);
}

TEST(XmlDocumentSave, FailedWriteIsAnOrdinaryErrorAndKeepsTheOldFile) {
    const TempFolder folder;
    CVirtualTourDoc doc;
    doc.SetRootElementName("", "VirtualTour");
    CVirtualTourType good;
    good.AddSoftware("old");
    doc.Save(folder.File("p.vtp"), good);
    const std::string before = platform::fs::ReadTextFile(folder.File("p.vtp")).value_or("");

    CVirtualTourType bad;
    // The z ends the hex escape because it is not a hex digit; a letter from a to f would become
    // part of it.
    bad.AddSoftware("a\x01z");  // XML 1.0 cannot hold it
    EXPECT_THROW(doc.Save(folder.File("p.vtp"), bad), CXmlException);
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("p.vtp")).value_or(""), before);

    CVirtualTourType elsewhere;
    elsewhere.AddSoftware("new");
    bool ordinary = false;
    // Handlers are tried from top to bottom, so std::exception stands last and receives only what
    // neither XML type caught.
    try {
        doc.Save(folder.File("missing\\p.vtp"), elsewhere);
    } catch (const CComError&) {
        ADD_FAILURE() << "a write failure must not be the fatal DOM error";
    } catch (const CXmlException&) {
        ADD_FAILURE() << "a write failure is not an XML error";
    } catch (const std::exception&) {
        ordinary = true;
    }
    EXPECT_TRUE(ordinary);
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("p.vtp")).value_or(""), before);
}

TEST(XmlDocumentLoad, ReportsTheParsersReasonAndMissingFiles) {
    const TempFolder folder;
    platform::fs::WriteFileAtomic(folder.File("broken.vtp"),
                                  "<VirtualTour><Software></VirtualTour>");
    CVirtualTourDoc doc;
    try {
        doc.Load(folder.File("broken.vtp"));
        FAIL() << "loaded";
    } catch (const CXmlException& e) {
        // Only part of the message is compared, so the parser may put more around its reason.
        EXPECT_NE(e.GetMessage().find("mismatched tag"), std::string::npos) << e.GetMessage();
    }
    EXPECT_THROW(doc.Load(folder.File("none.vtp")), CXmlException);
}

TEST(XmlDocumentLoad, UnreadableFileIsTheErrorsPath) {
    const TempFolder folder;
    const std::string path = folder.File("none.vtp");
    try {
        CVirtualTourDoc().Load(path);
        FAIL() << "loaded";
    } catch (const CXmlException& e) {
        EXPECT_EQ(e.GetMessage(), "The file cannot be read: " + path);
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.Path(), path);
    }
}

// The double quotes, the lower-case utf-8 and the CRLF must all survive the round trip, and the
// new Version goes after the existing children.
TEST(XmlDocumentLoad, LoadedDocumentKeepsItsDeclarationAndRootName) {
    const TempFolder folder;
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Skin><Software>x</Software><Skin/></Skin>";
    platform::fs::WriteFileAtomic(folder.File("p.vtp"), text);
    CVirtualTourDoc doc;
    doc.SetRootElementName("", "VirtualTour");  // not used: the root is not detached
    CVirtualTourType root(doc.Load(folder.File("p.vtp")));
    EXPECT_EQ(root.GetSoftware().GetValue(), "x");
    root.AddVersion("1");
    doc.Save(folder.File("p.vtp"), root);
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("p.vtp")).value_or(""),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Skin><Software>x</Software><Skin/>"
              "<Version>1</Version></Skin>");
}

// The publish worker builds and reads documents while the user-interface thread may too;
// each thread has its own scratch document, so they never interfere.
TEST(XmlDocumentThreads, WorkersBuildDocumentsSideBySide) {
    const TempFolder folder;
    // Each call makes its own document and root; only the folder is shared, by reference, so the
    // thread must be joined before the folder goes.
    auto build = [&](const std::string& name, int scenes) {
        CVirtualTourDoc doc;
        doc.SetRootElementName("", "VirtualTour");
        CVirtualTourType root;
        CSceneSetType set;
        for (int i = 0; i < scenes; ++i) {
            CSceneType scene;
            scene.AddSID(i);
            set.AddScene(scene);
        }
        root.AddSceneSet(set);
        doc.Save(folder.File(name), root);
    };
    // The counts differ, 500 and 300, so scenes that strayed into the other file would show.
    std::thread worker(build, "worker.vtp", 500);
    build("ui.vtp", 300);
    // Joining first ensures that the worker's file is complete before it is read.
    worker.join();
    CVirtualTourDoc reader;
    EXPECT_EQ(
        CVirtualTourType(reader.Load(folder.File("worker.vtp"))).GetSceneSet().GetSceneCount(),
        500);
    EXPECT_EQ(CVirtualTourType(reader.Load(folder.File("ui.vtp"))).GetSceneSet().GetSceneCount(),
              300);
}

}  // namespace
}  // namespace doctest
