/*
 * Tests how the program settings and the FTP defaults are read from and written to one shared
 * file, last.ini, in a temporary program folder. Most tests write the file as raw text or start
 * without one, load an object, and compare its values or the saved text. Both classes keep their
 * own sections in that file, so saving one must leave the other's alone. The FTP password passes
 * through a secret store whose key file lies in a second folder, and stores opened on the same or
 * a different key path imitate a later run or a foreign key.
 */
#include "core/CProgramSettings.h"

#include "core/CFtpDefaults.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/IniFile.h"
#include "platform/secret/SecretStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = platform::fs;

// Gives each test two fresh folders, one for the settings file and one for key files, and removes
// both afterwards, so no state passes between tests.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVprog");
        m_keys = fs::MakeTempFolder("BVkeys");
    }
    void TearDown() override {
        fs::RemoveTree(m_folder);
        fs::RemoveTree(m_keys);
    }
    std::string IniPath() const { return fs::Join(m_folder, "last.ini"); }
    void WriteIni(const std::string& text) { fs::WriteFileAtomic(IniPath(), text); }
    // A missing file reads as empty text here, so a test that must tell the two apart has to ask
    // FileExists instead.
    std::string ReadIni() const { return fs::ReadTextFile(IniPath()).value_or(""); }
    std::string In(const char* name) const { return fs::Join(m_folder, name); }

    std::string m_folder;
    std::string m_keys;
};

// With no file, folders come back as full paths under the program folder, and images, sounds and
// projects share the samples folder.
TEST_F(ProgramFolder, DefaultsFromMissingFile) {
    CProgramSettings settings;
    settings.Load(m_folder);
    EXPECT_EQ(settings.GetSkinFolder(), In("skin"));
    EXPECT_EQ(settings.GetProjectFolder(), In("samples"));
    EXPECT_EQ(settings.GetImageFolder(), In("samples"));
    EXPECT_EQ(settings.GetSoundFolder(), In("samples"));
    EXPECT_EQ(settings.GetPublishFolder(), In("output"));
    EXPECT_EQ(settings.GetHelpPath(), In("help\\brimvale.htm"));
    CFontInfo font = settings.GetDefaultFont();
    EXPECT_EQ(font.GetFaceName(), "System");
    EXPECT_EQ(font.GetSize(), 100);
    EXPECT_FALSE(font.IsBold());
    EXPECT_FALSE(font.IsItalic());
    EXPECT_EQ(settings.GetDefaultFontColor(), 0u);
    EXPECT_FALSE(fs::FileExists(IniPath())) << "loading never writes";
}

TEST_F(ProgramFolder, EveryKeyRoundTrips) {
    CProgramSettings settings;
    settings.Load(m_folder);
    // The setters receive the path of a chosen file and keep only its folder:
    // "\data\pictures\pano.jpg" is stored as "\data\pictures".
    settings.SetImageFolder("\\data\\pictures\\pano.jpg");
    settings.SetSoundFolder("\\data\\sounds\\wind.wav");
    settings.SetProjectFolder("\\data\\tours\\castle.vtp");
    settings.SetPublishFolder("\\data\\web\\castle.html");
    CFontInfo font;
    font.SetName("Liberation Serif");
    font.SetSize(95);
    font.SetBold(true);
    font.SetItalic(true);
    settings.SetDefaultFont(font);
    settings.SetDefaultFontColor(0x00FF0000);
    ASSERT_TRUE(settings.Save(m_folder));

    // Compares the whole text, so section order, key order and number formats are all fixed. The
    // skin folder was not set, yet its resolved default is written as a full path.
    EXPECT_EQ(ReadIni(),
              "[dir]\n"
              "skin=" +
                  In("skin") +
                  "\n"
                  "project=\\data\\tours\n"
                  "image=\\data\\pictures\n"
                  "sound=\\data\\sounds\n"
                  "publish=\\data\\web\n"
                  "[font]\n"
                  "fontname=Liberation Serif\n"
                  "bold=1\n"
                  "italic=1\n"
                  "size=95\n"
                  "color=0x00FF0000\n");

    // A second object proves that the values come from the file and not from memory.
    CProgramSettings again;
    again.Load(m_folder);
    EXPECT_EQ(again.GetSkinFolder(), In("skin"));
    EXPECT_EQ(again.GetProjectFolder(), "\\data\\tours");
    EXPECT_EQ(again.GetImageFolder(), "\\data\\pictures");
    EXPECT_EQ(again.GetSoundFolder(), "\\data\\sounds");
    EXPECT_EQ(again.GetPublishFolder(), "\\data\\web");
    EXPECT_EQ(again.GetDefaultFont(), font);
    EXPECT_EQ(again.GetDefaultFontColor(), 0x00FF0000u);
}

// A font section body and the values expected from it; keys left out of the body must give their
// defaults.
struct FontKeyCase {
    const char* name;
    const char* fontSection;
    bool bold;
    bool italic;
    int size;
    unsigned color;
};

class FontKeys : public ProgramFolder, public ::testing::WithParamInterface<FontKeyCase> {};

TEST_P(FontKeys, ReadAsTheFileWritesThem) {
    const FontKeyCase& c = GetParam();
    // The section is spelled "[Font]" here while saving writes "[font]", so these cases also need
    // section names to match regardless of case.
    WriteIni(std::string("[Font]\n") + c.fontSection);
    CProgramSettings settings;
    settings.Load(m_folder);
    EXPECT_EQ(settings.GetDefaultFont().IsBold(), c.bold);
    EXPECT_EQ(settings.GetDefaultFont().IsItalic(), c.italic);
    EXPECT_EQ(settings.GetDefaultFont().GetSize(), c.size);
    EXPECT_EQ(settings.GetDefaultFontColor(), c.color);
}

// Flags use only the low byte of the number: 256 is 0x100, whose low byte is 0, so it reads as
// false, while 257 leaves 1 and reads as true. Colours are accepted in decimal or hex. A size that
// is not a number gives 0, not the default of 100 used when the key is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontKeys,
    ::testing::Values(
        FontKeyCase{"hex_colour_pure_blue", "color=0x00FF0000\n", false, false, 100, 0x00FF0000},
        FontKeyCase{"decimal_colour", "color=255\n", false, false, 100, 255},
        FontKeyCase{"bold_256_is_low_byte_zero", "bold=256\nitalic=257\n", false, true, 100, 0},
        FontKeyCase{"flags_and_size", "BOLD=1\nsize=120\n", true, false, 120, 0},
        FontKeyCase{"size_not_a_number", "size=big\n", false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramFolder, RelativeFoldersResolveAgainstProgramFolder) {
    WriteIni("[dir]\nimage=.\\my pictures\nsound=..\\shared\\sounds\nproject=\\abs\\tours\n");
    CProgramSettings settings;
    settings.Load(m_folder);
    EXPECT_EQ(settings.GetImageFolder(), In("my pictures"));
    // The parent of the temporary folder differs between runs, so the expected path is built with
    // the same helper; the next check makes sure the tail of the path really survived.
    EXPECT_EQ(settings.GetSoundFolder(), fs::ResolveAgainst(m_folder, "..\\shared\\sounds"));
    EXPECT_NE(settings.GetSoundFolder().find("\\shared\\sounds"), std::string::npos);
    // A path that starts with a backslash is already rooted and is not joined to the program
    // folder.
    EXPECT_EQ(settings.GetProjectFolder(), "\\abs\\tours");
}

TEST_F(ProgramFolder, SaveKeepsOtherSectionsAndLongValues) {
    // 401 characters with the leading backslash, well past the classic Windows path limit of 260.
    const std::string longFolder = "\\" + std::string(400, 'f');
    WriteIni("; kept\n[ftp]\nhost=example.org\n[dir]\nimage=" + longFolder + "\n");
    CProgramSettings settings;
    settings.Load(m_folder);
    EXPECT_EQ(settings.GetImageFolder(), longFolder) << "no cut at 260 characters";
    ASSERT_TRUE(settings.Save(m_folder));
    auto file = platform::ini::IniFile::Load(IniPath());
    EXPECT_EQ(file.GetString("ftp", "host", ""), "example.org");
    EXPECT_EQ(file.GetString("dir", "image", ""), longFolder);
    // Finding the comment at position 0 means the file still starts with it, so saving edits the
    // existing text and does not rebuild it from known keys.
    EXPECT_EQ(ReadIni().rfind("; kept\n", 0), 0u);
}

TEST_F(ProgramFolder, FolderWithLineBreakCannotInjectKeys) {
    CProgramSettings settings;
    settings.Load(m_folder);
    // After the file name is dropped, the folder still holds two line breaks. Written as it is, it
    // would end the image line, open an ftp section and add a password key there.
    settings.SetImageFolder("\\x\n[ftp]\npassword=p\\file.jpg");
    ASSERT_TRUE(settings.Save(m_folder));
    auto file = platform::ini::IniFile::Load(IniPath());
    EXPECT_FALSE(file.Find("ftp", "password").has_value());
    // The image key is left out altogether, not shortened to its first line, and the save still
    // succeeds with the other keys in place.
    EXPECT_FALSE(file.Find("dir", "image").has_value());
    EXPECT_EQ(file.GetString("dir", "skin", ""), In("skin"));
}

TEST_F(ProgramFolder, UnwritableFileReportsFalse) {
    CProgramSettings settings;
    settings.Load(m_folder);
    // The subfolder was never created, so the write cannot succeed; the failure comes back as a
    // result, not as an exception.
    EXPECT_FALSE(settings.Save(fs::Join(m_folder, "missing")));
}

TEST_F(ProgramFolder, FtpDefaultsFromMissingSection) {
    // Neither the key file nor the settings file exists yet, and reading must still give usable
    // defaults.
    platform::secret::SecretStore store(fs::Join(m_keys, "key"));
    CFtpDefaults ftp = CFtpDefaults::Read(m_folder, store);
    EXPECT_EQ(ftp.fileName, "sample.html");
    EXPECT_EQ(ftp.host, "");
    EXPECT_TRUE(ftp.password.IsEmpty());
    EXPECT_FALSE(ftp.useProxy);
    EXPECT_EQ(ftp.proxyPort, "");
}

TEST_F(ProgramFolder, FtpRoundTripWithoutClearPassword) {
    // Starts with a section the FTP code does not own, to check later that writing leaves it in
    // place.
    WriteIni("[dir]\nskin=\\skins\n");
    platform::secret::SecretStore store(fs::Join(m_keys, "key"));
    CFtpDefaults ftp;
    ftp.fileName = "tour";
    ftp.host = "ftp.example.org";
    ftp.port = "2121";
    ftp.userId = "anna";
    ftp.password = platform::secret::Password::FromClear("Tr0ub4dor&3");
    ftp.directory = "\\www";
    ftp.useProxy = true;
    ftp.proxyHost = "proxy";
    ftp.proxyPort = "8080";
    ASSERT_TRUE(ftp.Write(m_folder, store));

    std::string text = ReadIni();
    // Searches for just a part of the password, so a partly readable value would fail as well.
    EXPECT_EQ(text.find("Tr0ub4dor"), std::string::npos) << text;
    auto file = platform::ini::IniFile::Parse(text);
    // The prefix marks a protected value and is what separates it from older plain text.
    EXPECT_EQ(file.GetString("ftp", "password", "").rfind("enc1:", 0), 0u);
    EXPECT_EQ(file.GetString("ftp", "useproxy", ""), "1");
    EXPECT_EQ(file.GetString("dir", "skin", ""), "\\skins") << "other sections stay";

    // A new store on the same key path acts as the next program start: it can recover the password
    // only if the first store left its key on disk.
    platform::secret::SecretStore nextRun(fs::Join(m_keys, "key"));
    CFtpDefaults read = CFtpDefaults::Read(m_folder, nextRun);
    EXPECT_EQ(read.fileName, "tour");
    EXPECT_EQ(read.host, "ftp.example.org");
    EXPECT_EQ(read.port, "2121");
    EXPECT_EQ(read.userId, "anna");
    EXPECT_EQ(read.password.Clear(), "Tr0ub4dor&3");
    EXPECT_EQ(read.directory, "\\www");
    EXPECT_TRUE(read.useProxy);
    EXPECT_EQ(read.proxyHost, "proxy");
    EXPECT_EQ(read.proxyPort, "8080");

    // Writing what was read gives the same bytes: the stored text is reused.
    ASSERT_TRUE(read.Write(m_folder, nextRun));
    EXPECT_EQ(ReadIni(), text);
}

TEST_F(ProgramFolder, FtpOlderClearAndUnrecoverablePasswords) {
    platform::secret::SecretStore other(fs::Join(m_keys, "other"));
    // Protected with a different key, so the store created next cannot open this text although its
    // form is valid.
    const std::string foreign = other.Protect("theirs");
    platform::secret::SecretStore store(fs::Join(m_keys, "key"));

    // A password without the prefix is taken as plain text and used as it stands. The proxy flag
    // follows the same low byte rule as the font flags, so 256 means off.
    WriteIni("[ftp]\npassword=plain old\nuseproxy=256\n");
    CFtpDefaults legacy = CFtpDefaults::Read(m_folder, store);
    EXPECT_EQ(legacy.password.Clear(), "plain old");
    EXPECT_FALSE(legacy.useProxy) << "only the low byte counts";
    // Reading alone does not change the file; the plain text disappears with the next write.
    ASSERT_TRUE(legacy.Write(m_folder, store));
    EXPECT_EQ(ReadIni().find("plain old"), std::string::npos) << "rewritten protected";

    WriteIni("[ftp]\npassword=" + foreign + "\n");
    CFtpDefaults lost = CFtpDefaults::Read(m_folder, store);
    // The clear text is empty here just as for a password that was never set, so this flag is the
    // way to tell the two apart.
    EXPECT_TRUE(lost.password.IsUnrecoverable());
    EXPECT_EQ(lost.password.Clear(), "");
    // Keeping the original text matters because replacing it would destroy a password that the
    // matching key could still open.
    ASSERT_TRUE(lost.Write(m_folder, store));
    EXPECT_EQ(platform::ini::IniFile::Load(IniPath()).GetString("ftp", "password", ""), foreign)
        << "an unrecoverable value is written back unchanged";
}

TEST_F(ProgramFolder, FtpWriteRefusesWhenPasswordCannotBeProtected) {
    // The damaged key has to be on disk before the store is opened on that path.
    fs::WriteFileAtomic(fs::Join(m_keys, "key"), "damaged key");
    platform::secret::SecretStore store(fs::Join(m_keys, "key"));
    WriteIni("[ftp]\nhost=old\n");
    CFtpDefaults ftp;
    ftp.host = "new";
    ftp.password = platform::secret::Password::FromClear("secret");
    EXPECT_FALSE(ftp.Write(m_folder, store));
    // The refusal covers the whole write: the host stays "old" although only the password failed,
    // so the file never holds a mix of old and new values or an unprotected password.
    EXPECT_EQ(ReadIni(), "[ftp]\nhost=old\n");
}

}  // namespace
