/*
 * Pins the reading and writing of files made of [section] headers and key=value lines: defaults,
 * names matched without regard to case, quoting, and what a write leaves of the other lines. Each
 * test gets a fresh temporary directory, sets up the file it needs, calls the functions under test
 * and checks the values read back or the exact bytes of the file. Writes that are refused or fail
 * must return false and leave the old content as it was.
 */
#include "platform/profile.h"

#include "support/tempdir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace corvadet::profile {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class ProfileTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration. The file itself does not exist until a test writes it.
    Path ini = dir / "test.ini";
};

TEST_F(ProfileTest, ReadsFallBackToDefaultWhenFileSectionOrKeyIsAbsent) {
    // Nothing has been written yet, so both reads answer for a missing file.
    EXPECT_EQ(GetString(ini, "Casse", "path", "dflt"), "dflt");
    EXPECT_EQ(GetInt(ini, "Casse", "n", 42), 42);
    WriteFile(ini, "[Casse]\r\npath=C:\\data\r\nempty=\r\nnum=12abc\r\nneg=-7\r\ntext=abc\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Casse", "path", "C:\\data"}, {"CASSE", "PATH", "C:\\data"}, {"Casse", "missing", "dflt"},
        {"Other", "path", "dflt"},     {"Casse", "empty", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetString(ini, c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(GetInt(ini, "casse", "num", 5), 12);
    EXPECT_EQ(GetInt(ini, "Casse", "neg", 5), -7);
    // Text without a leading number reads as 0, not as the default; an empty value does give the
    // default here, although GetString returns it as "".
    EXPECT_EQ(GetInt(ini, "Casse", "text", 5), 0);
    EXPECT_EQ(GetInt(ini, "Casse", "empty", 5), 5);
}

TEST_F(ProfileTest, AByteOrderMarkAndCarriageReturnLineEndsHideNoSection) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF[Casse]\r\npath=/a\r\n[Other]\r\nn=2\r\n"},
        {"CR alone", "[Casse]\rpath=/a\r[Other]\rn=2\r"},
        {"both", "\xEF\xBB\xBF[Casse]\rpath=/a\r[Other]\rn=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(ini, c.bytes);
        // Were the mark taken as part of the first line, [Casse] would not be seen as a header and
        // its key would read as the default.
        EXPECT_EQ(GetString(ini, "Casse", "path", "dflt"), "/a");
        EXPECT_EQ(GetInt(ini, "Other", "n", 0), 2);
        // A write keeps the mark and the other lines.
        ASSERT_TRUE(WriteString(ini, "Other", "m", "3"));
        EXPECT_EQ(ReadFile(ini).starts_with("\xEF\xBB\xBF"), c.bytes.starts_with("\xEF\xBB\xBF"));
        EXPECT_EQ(GetString(ini, "Casse", "path", "dflt"), "/a");
        EXPECT_EQ(GetInt(ini, "Other", "m", 0), 3);
    }
}

TEST_F(ProfileTest, ReadIsCutToBufferSizeLessOne) {
    WriteFile(ini, "[S]\nk=" + std::string(200, 'x') + "\n");
    // One place of the size is never filled: a size of 10 returns 9 characters, and 127 here means
    // a default size of 128.
    EXPECT_EQ(GetString(ini, "S", "k", "").size(), 127u);
    EXPECT_EQ(GetString(ini, "S", "k", "", 10), std::string(9, 'x'));
}

TEST_F(ProfileTest, BytesAboveAsciiAndOddKeysRoundTrip) {
    const std::string header = "\x84\xE0\xE8 Caff\xE8";
    ASSERT_TRUE(WriteString(ini, "Riga(0)", "48(0)", header));
    ASSERT_TRUE(WriteString(ini, "P4", "101A", "\xFF"));
    EXPECT_EQ(GetString(ini, "riga(0)", "48(0)", ""), header);
    EXPECT_EQ(GetString(ini, "P4", "101a", ""), "\xFF");
    // Sections and keys keep the spelling they were written with, and bytes above 0x7F are stored
    // as they are, not converted to UTF-8.
    EXPECT_EQ(ReadFile(ini), "[Riga(0)]\r\n48(0)=" + header + "\r\n[P4]\r\n101A=\xFF\r\n");
}

TEST_F(ProfileTest, WriteKeepsOtherLinesAndAppendsToTheExistingSection) {
    WriteFile(ini, "; comment\n[First]\nA=1\n\n[Second]\nB=2\n");
    ASSERT_TRUE(WriteString(ini, "first", "C", "3"));   // revisits a section that is not the last
    ASSERT_TRUE(WriteString(ini, "FIRST", "a", "9"));   // keeps the file's spelling of the key
    ASSERT_TRUE(WriteString(ini, "Third", "D", "4"));
    // The rewrite turns bare LF line ends into CR LF. C goes right after A, ahead of the blank
    // line that closes [First], and the unknown section is added at the end.
    EXPECT_EQ(ReadFile(ini), "; comment\r\n[First]\r\nA=9\r\nC=3\r\n\r\n[Second]\r\nB=2\r\n[Third]\r\nD=4\r\n");
}

TEST_F(ProfileTest, NullValueDeletesKeyAndDeleteSectionRemovesIt) {
    WriteFile(ini, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // std::nullopt removes the line; an empty string would instead store the key with an empty
    // value.
    ASSERT_TRUE(WriteString(ini, "a", "X", std::nullopt));
    EXPECT_EQ(ReadFile(ini), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(DeleteSection(ini, "a"));
    EXPECT_EQ(ReadFile(ini), "[B]\r\nz=3\r\n");
    EXPECT_EQ(GetString(ini, "A", "y", "gone"), "gone");
}

TEST_F(ProfileTest, SectionReadAndReplace) {
    WriteFile(ini, "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n");
    EXPECT_EQ(GetSection(ini, "s"), (std::vector<std::string>{"a=1", "b=2"}));
    // The new lines replace both old ones and the section keeps its place before [T]; a section
    // not yet in the file is added at the end.
    ASSERT_TRUE(WriteSection(ini, "S", {"x=9"}));
    ASSERT_TRUE(WriteSection(ini, "U", {"y=8"}));
    EXPECT_EQ(ReadFile(ini), "[S]\r\nx=9\r\n[T]\r\nc=3\r\n[U]\r\ny=8\r\n");
}

TEST_F(ProfileTest, WritesThatWouldAddLinesOrLoseAnUnreadableFileAreRefused) {
    WriteFile(ini, "[Casse]\r\nC0=a\r\n");
    // A line break inside a value would be read back as a further key or section, and an equals
    // sign in a key would move the point where key and value are split.
    EXPECT_FALSE(WriteString(ini, "Casse", "C1", std::string_view("x\r\nC5=injected")));
    EXPECT_FALSE(WriteString(ini, "Casse", "C1=", "x"));
    // One bad entry refuses the whole batch: C2 is valid by itself and still must not reach the
    // file.
    EXPECT_FALSE(WriteStrings(ini, {{"Casse", "C2", "ok"}, {"Casse", "C3", "bad\n[New]"}}));
    EXPECT_FALSE(WriteSection(ini, "Casse", {"C4=ok", "C5=\r\n"}));
    EXPECT_EQ(ReadFile(ini), "[Casse]\r\nC0=a\r\n");

    // A file that exists but cannot be read is not replaced by the one key written.
    Path unreadable = dir / "folder.ini";
    // A directory cannot be read as a file whatever rights the test runs with, so this case also
    // holds for root.
    std::filesystem::create_directory(unreadable);
    EXPECT_FALSE(WriteString(unreadable, "S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(unreadable));
}

TEST_F(ProfileTest, FailedWriteLeavesOldFileByteIdenticalAndNoTemporary) {
    // The old content is over 4000 bytes, so a complete new copy cannot fit under the 1024-byte
    // limit set below.
    const std::string before = "[S]\r\n" + std::string(4000, 'k') + "=1\r\n";
    WriteFile(ini, before);
    // A file-size limit makes the write of the new file fail for real, as a full disk would.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered, which lets an ordinary user raise it again.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteString(ini, "S", "new", std::string(100, 'v'));
    // Limit and signal handler belong to the whole process, so both are put back before the checks
    // and before later tests write files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(ini), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(ProfileTest, BatchOfWritesEqualsTheWritesOneByOne) {
    const std::string start = "[B]\r\nx=1\r\n; note\r\n\r\n[A]\r\nK=old\r\n";
    const std::vector<KeyWrite> writes = {
        {"a", "k", "new"}, {"C", "n", "1"}, {"B", "y", "2"}, {"B", "x", std::nullopt}, {"C", "m", ""},
    };
    Path one = dir / "one.ini";
    WriteFile(one, start);
    for (const KeyWrite& w : writes) {
        std::optional<std::string_view> v;
        if (w.value) v = *w.value;
        ASSERT_TRUE(WriteString(one, w.section, w.key, v));
    }
    WriteFile(ini, start);
    ASSERT_TRUE(WriteStrings(ini, writes));
    EXPECT_EQ(ReadFile(ini), ReadFile(one));
    // y goes after the note but before the blank line that ends [B], and both entries for C share
    // one new section in the order they were given.
    EXPECT_EQ(ReadFile(ini), "[B]\r\n; note\r\ny=2\r\n\r\n[A]\r\nK=new\r\n[C]\r\nn=1\r\nm=\r\n");
}

TEST_F(ProfileTest, SectionValuesAnswerAsGetStringDoes) {
    WriteFile(ini, "[S]\r\nKey = \"quoted\" \r\nkey=second\r\nlong=" + std::string(200, 'x') +
                       "\r\nnoequals\r\n[s]\r\nlater=1\r\n");
    auto values = GetSectionValues(ini, "s");
    // Four lines give two entries: the second key repeats the first, whose value wins, and
    // noequals has no equals sign.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values["KEY"], GetString(ini, "S", "key", "", 1000));
    EXPECT_EQ(values["KEY"], "quoted");
    // The size of 1000 is needed for the comparison: by default GetString would cut these 200
    // characters to 127, while the map holds them whole.
    EXPECT_EQ(values["LONG"], GetString(ini, "S", "long", "", 1000));
    EXPECT_EQ(values.count("LATER"), 0u);  // only the first section of a name counts
    EXPECT_TRUE(GetSectionValues(dir / "missing.ini", "S").empty());
}


TEST_F(ProfileTest, ValuesReadBackByteForByte) {
    // Each value is written into a file of its own, then read back; the bytes stored
    // are pinned where a value has to be quoted to survive the read.
    const struct {
        std::string value;
        // A read drops outer blanks and one surrounding pair of quotes, so a value that has either
        // is stored inside an extra pair, and the read takes off only that one. A single quote
        // character or an unclosed one has no pair to lose and stays bare.
        std::string stored;
    } cases[] = {
        {"   SALDI 50%   ", "\"   SALDI 50%   \""},  // blanks that centre a message
        {"\tTab", "\"\tTab\""},
        {"\"OFFERTA\"", "\"\"OFFERTA\"\""},         // a value that is itself quoted
        {"'x'", "\"'x'\""},
        {"say \"hi\" now", "say \"hi\" now"},       // inner quotes stay bare
        {"\"", "\""},                               // one quote character
        {"\"open", "\"open"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Removed so that each value goes through the creation of a new file, not the replacement
        // of a key.
        std::filesystem::remove(ini);
        ASSERT_TRUE(WriteString(ini, "Riga(0)", "MessageRolling", c.value));
        EXPECT_EQ(ReadFile(ini), "[Riga(0)]\r\nMessageRolling=" + c.stored + "\r\n");
        EXPECT_EQ(GetString(ini, "Riga(0)", "MessageRolling", "absent"), c.value);
        EXPECT_EQ(GetSectionValues(ini, "Riga(0)")["MESSAGEROLLING"], c.value);
    }
    // The same through the batch write, and for a key already in the file.
    WriteFile(ini, "[S]\r\nk=old\r\n");
    ASSERT_TRUE(WriteStrings(ini, {{"S", "k", " lead"}, {"S", "n", "trail "}}));
    EXPECT_EQ(GetString(ini, "S", "k", ""), " lead");
    EXPECT_EQ(GetString(ini, "S", "n", ""), "trail ");
}

TEST_F(ProfileTest, DeletingAKeyTheSectionHoldsTwiceRemovesBothLines) {
    WriteFile(ini, "[S]\r\nk=1\r\nother=x\r\nK = 2\r\n[T]\r\nk=3\r\n");
    // The second line differs in case and has blanks around the equals sign, yet it is the same
    // key. If only the first went, the key would still read as 2.
    ASSERT_TRUE(WriteString(ini, "S", "k", std::nullopt));
    EXPECT_EQ(GetString(ini, "S", "k", "absent"), "absent");
    EXPECT_EQ(ReadFile(ini), "[S]\r\nother=x\r\n[T]\r\nk=3\r\n") << "other lines and sections stay";
}

TEST_F(ProfileTest, NamesThatWouldNotReadBackAreRefused) {
    WriteFile(ini, "[S]\r\nk=1\r\n");
    // Blanks around a key are dropped on reading and a line that starts with [ looks like a
    // header, so a key stored under such a name could not be found again.
    for (auto [section, key] : {std::pair{" S", "k"}, std::pair{"S ", "k"}, std::pair{"S", " k"},
                                std::pair{"S", "k\t"}, std::pair{"S", "[k]"}}) {
        EXPECT_FALSE(WriteString(ini, section, key, "v")) << "[" << section << "] " << key;
    }
    EXPECT_EQ(ReadFile(ini), "[S]\r\nk=1\r\n");
}

}  // namespace
}  // namespace corvadet::profile
