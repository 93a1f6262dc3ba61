// Table and settings files the user made read-only: every writer of a whole
// file refuses them as the record writer does, and leaves them as they were.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "platform/permissions.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keytables.h"
#include "store/logo.h"
#include "store/pluoffer.h"
#include "store/store_fixture.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::Item;
using test::StoreTest;

// A fixture whose tests start from a file that exists but may not be written, so a failing writer
// can be judged by the bytes it leaves.
class ReadOnlyFiles : public StoreTest {
protected:
    // `name` with `bytes` in the register folder, made read-only.
    void ReadOnly(const std::string& name, const std::string& bytes) {
        // The bytes go in before the mode changes, because mode 0444 would turn down this same
        // write for an ordinary user.
        Write(name, bytes);
        ::chmod((dir / name).c_str(), 0444);
    }
    // Walks a fresh iterator to the default-made end one, so the count covers whatever is in the
    // folder at the time of the call.
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }
};

TEST_F(ReadOnlyFiles, AnAddToAReadOnlyPLUFileIsRefusedAsAChangeIs) {
    gbInteractive = true;
    ReadOnly("PLU.txt", Item("10") + Item("30"));
    test::PermissionsApply permissions;
    PLURec rec;
    ASSERT_TRUE(GetPLUNum());

    // The miss on 20 and the hit on 10 are asserted, so a refused add or change below cannot come
    // from a wrong starting state.
    ASSERT_FALSE(GetPLU("20", rec));
    PLURec added(Item("20"));
    EXPECT_FALSE(AddPLU(added));
    ASSERT_TRUE(GetPLU("10", rec));
    PLURec changed(Item("10"));
    EXPECT_FALSE(ModPLU(changed));

    EXPECT_EQ(Read("PLU.txt"), Item("10") + Item("30"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(ui.boxes[0].prompt.ends_with("Permission denied")) << ui.boxes[0].prompt;
    EXPECT_TRUE(ui.boxes[1].prompt.ends_with("Permission denied")) << ui.boxes[1].prompt;
}

TEST_F(ReadOnlyFiles, EveryWholeFileWriterKeepsAReadOnlyFile) {
    SelectModel(test::kVekNexa);
    SetKeybInfos();
    gstrLogoBinFile = dir / "Bitmap.bin";
    // The logo writer is listed twice, since a refusal must hold whichever file of the pair is the
    // read-only one.
    const struct {
        std::string file;
        std::function<bool()> write;
    } writers[] = {
        {"Cassa.txt", [] { return profile::WriteString(CassaTxtPath(), "P0", "19", "1"); }},
        {"PhoneBook.ini", [this] { return profile::WriteString(dir / "PhoneBook.ini", "PhoneBook", "1", "Shop|0123"); }},
        {gstrKeyConfFile.filename().string(), [] { return SaveKeyConf(); }},
        {"Bitmap.bin", [] { return WriteLogoPair("new bxx", "new bin"); }},
        {"Bitmap.bxx", [] { return WriteLogoPair("new bxx", "new bin"); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.file);
        // Each round needs an empty folder: a Bitmap.bin left read-only by one round would block
        // the plain writes of the next.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // The logo's other file is writable: the pair still stays as it was.
        Write("Bitmap.bin", "old bin");
        Write("Bitmap.bxx", "old bxx");
        ReadOnly(w.file, "[Old]\r\nkept=1\r\n");
        // Counted after the setup and before the writer: three files in the Cassa.txt round, two
        // in a logo round.
        const std::size_t files = FilesInFolder();
        test::PermissionsApply permissions;

        EXPECT_FALSE(w.write());
        EXPECT_EQ(Read(w.file), "[Old]\r\nkept=1\r\n");
        if (w.file.starts_with("Bitmap")) {
            EXPECT_NE(Read("Bitmap.bin"), "new bin");
            EXPECT_NE(Read("Bitmap.bxx"), "new bxx");
        }
        EXPECT_EQ(FilesInFolder(), files) << "no work file left";
    }
}

}  // namespace
}  // namespace corvadet
