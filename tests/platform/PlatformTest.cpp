// Tests of the small platform services: messages, texts, paths, times, the run log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/RunLog.h"
#include "platform/StringTable.h"
#include "platform/TempFiles.h"
#include "platform/TimeFormat.h"

using namespace ashvale;

namespace {
// Reads in binary mode, so line ends are compared exactly as they were written. A file that cannot
// be opened gives an empty text, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(MessageFormat, positional_inserts) {
    struct Case {
        const char* pattern;
        std::vector<MessageArgument> args;
        const char* expected;
    };
    // Inserts are chosen by number, not by order, "%%" gives one percent sign, and a number
    // without an argument stays in the text. For !x! the value counts as 32 bits: -2147467259 +
    // 4294967296 = 2147500037, which is 80004005 in hexadecimal, without the leading Fs of a
    // 64-bit negative.
    const Case cases[] = {
        {"Unable to import fire weather list.  See %1 for details.", {std::string("wx.csv.log")},
         "Unable to import fire weather list.  See wx.csv.log for details."},
        {"Simulating: iteration %1!d! of %2!d! with %3!d! fires", {int64_t{3}, int64_t{10}, int64_t{2}},
         "Simulating: iteration 3 of 10 with 2 fires"},
        {"CreateInstance: failed creation with code %1!x!", {int64_t{-2147467259}},
         "CreateInstance: failed creation with code 80004005"},
        {"%2 before %1, 100%%", {std::string("a"), std::string("b")}, "b before a, 100%"},
        {"missing %3 stays", {std::string("a")}, "missing %3 stays"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(StringTable, languages_and_missing_texts) {
    // A null French text means there is no translation, and loading it in French falls back to the
    // English one.
    static CStringTable::Registration texts{{990001, "Ready", "Prêt"}, {990002, "English only", nullptr}};
    CStringTable& table = CStringTable::Instance();
    EXPECT_EQ(table.Load(990001, Language::English), "Ready");
    EXPECT_EQ(table.Load(990001, Language::French), "Prêt");
    EXPECT_EQ(table.Load(990002, Language::French), "English only");
    // An unknown number gives a visible placeholder and does not throw.
    EXPECT_EQ(table.Load(424242), "???");

    struct Case {
        const char* locale;
        Language language;
    };
    // Only a name that starts with "fr", in either letter case, selects French. One too short to
    // tell, or empty, falls back to English.
    const Case cases[] = {{"fr_CA.UTF-8", Language::French}, {"FR-ca", Language::French},
                          {"en_CA.UTF-8", Language::English}, {"C", Language::English},
                          {"f", Language::English}, {"", Language::English}};
    for (const Case& c : cases) EXPECT_EQ(LanguageForLocaleName(c.locale), c.language) << c.locale;
}

TEST(Paths, both_separators_and_extensions) {
    EXPECT_EQ(FileNameOf("c:\\out\\bp.ASC"), "bp.ASC");
    EXPECT_EQ(FileNameOf("/data/run/bp.asc"), "bp.asc");
    // The last separator of either kind ends the folder, and it stays on the result, so folder
    // plus file name gives the whole path again.
    EXPECT_EQ(FolderOf("c:\\out/bp.asc"), "c:\\out/");
    EXPECT_EQ(FileTitleOf("c:\\out\\_bp.tif"), "_bp");
    // The dot belongs to the folder "a.b", so the file itself has no extension.
    EXPECT_EQ(ExtensionOf("c:\\a.b\\file"), "");
    EXPECT_EQ(ExtensionOf("proj.asvT"), ".asvT");
    EXPECT_EQ(ReplaceExtension("c:\\out\\bp.asc", ".prj"), "c:\\out\\bp.prj");
    EXPECT_TRUE(EndsWithNoCase("project.ASVB", ".asvb"));
    EXPECT_EQ(NativePath("c:\\tmp\\x.asc"), "c:/tmp/x.asc");
}

TEST(TimeFormat, log_and_elapsed_forms) {
    EXPECT_EQ(FormatElapsed(0), "0:00:00:00");
    // 93784 = 86400 + 2 * 3600 + 3 * 60 + 4, that is 1 day, 2 hours, 3 minutes and 4 seconds.
    EXPECT_EQ(FormatElapsed(93784), "1:02:03:04");
    std::string t = FormatLogTime(0);
    // Only the shape is checked, 18 characters with a dash in third place, so the test does not
    // depend on the time zone.
    EXPECT_EQ(t.size(), std::string("01-Jan-70 00:00:00").size());
    EXPECT_EQ(t[2], '-');
}

TEST(RunLog, open_deletes_and_every_append_reaches_disk) {
    std::string path = MakeTempFile("ASV");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(FileNameOf(path).rfind("ASV", 0), 0u);
    // Gives the file some content, so that the deletion by Open can be seen.
    AppendToFile(path, "old contents");
    RunLog log;
    // Appending to a closed log counts as success and writes nothing; the text is absent from the
    // file read below.
    EXPECT_TRUE(log.Append("ignored while closed"));
    log.Open(path);
    EXPECT_FALSE(FileExists(path));
    log.Append("line 1\n");
    // The file is read while the log is still in use, so a line held back in a buffer would fail
    // here.
    EXPECT_EQ(ReadFile(path), "line 1\n");
    log.Append("line 2\n");
    EXPECT_EQ(ReadFile(path), "line 1\nline 2\n");
    DeleteFileQuietly(path);
}
