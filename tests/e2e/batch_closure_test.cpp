// The daily closure in an unattended run against the simulator's register,
// which hands the PC its closing data after a closure as a register does.
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/batch_fixture.h"
#include "regsim/bulkstream.h"
#include "regsim/program_register.h"

namespace corvadet {
namespace {

using test::ReadFile;
using test::WriteFile;

class BatchClosureTest : public test::BatchRunTest {
protected:
    // The line with one register that keeps its tables in its own folder.
    void StartRegister() {
        register_ = std::make_unique<regsim::ProgramRegister>(1, Root() / "register", 1);
        std::string error;
        ASSERT_TRUE(register_->Prepare(error)) << error;
        sim_ = std::make_unique<regsim::Simulator>(LineOptions());
        sim_->SetHandler(0, register_->Wrap(bulk_));
        ASSERT_TRUE(sim_->Start()) << sim_->LastError();
        WriteFile(Root() / "setup.ini", "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
    }

    // Declared after the fixture's line, so the line stops (TearDown) before
    // the register it calls goes.
    regsim::BulkStream bulk_;
    std::unique_ptr<regsim::ProgramRegister> register_;
};

TEST_F(BatchClosureTest, AClosureLeavesTheClosingDataInTheFolderAndTheTarget) {
    ASSERT_NO_FATAL_FAILURE(StartRegister());
    AddRegister(0);
    const std::filesystem::path target = Root() / "closure.txt";
    // A request after the closure shows the run goes on with the register.
    WriteBatch({{"#Z", target.string()}, {"*A", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "Chiusura.txt"), "CHIUSURA N.1\r\n");
    EXPECT_EQ(ReadFile(target), "CHIUSURA N.1\r\n");
    EXPECT_FALSE(std::filesystem::exists(ErrLog())) << ReadFile(ErrLog());
    sim_.reset();
    const auto counts = register_->Counts();
    EXPECT_EQ(counts.count("closures") ? counts.at("closures") : 0, 1);
    EXPECT_EQ(counts.count("B45 (closing data) answered") ? counts.at("B45 (closing data) answered") : 0, 1);
    EXPECT_EQ(counts.count("C02 (report REPARTI) records delivered"), 1u) << "the report after the closure";
}

}  // namespace
}  // namespace corvadet
