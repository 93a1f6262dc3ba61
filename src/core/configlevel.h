// The capability model: the one place that knows what the selected register
// model and each register's firmware can do. Windows, command builders, table
// creators and exchange handlers ask it instead of testing model names.
//
// One shared instance for the whole run (ConfigLevel::Instance()), created on
// first use. Releases and versions ("R" and six digits) are compared as whole
// strings, ordinally, so text order is release order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// Number of capability flags, indexed 0 to 30.
inline constexpr int kCapabilityCount = 31;
// Register slots: 0 to 15 are registers, 16 is a spare that is never written.
inline constexpr int kConfigLevelRegisters = 17;

class ConfigLevel {
public:
    // The shared instance, created on first use.
    static ConfigLevel& Instance();

    // Selects the model and the firmware release of the run. A code that is not
    // supported ends the program (the box in an interactive run, one line on
    // standard error in a batch run).
    void InitOffLine(int cashModelCode, std::string_view release);

    // A register's firmware version (blanks around it removed); register 16 is ignored.
    void SetCashVersion(int cassa, std::string_view version);
    // Stores a register's protocol level; forces it (and `level`) to 0 where the
    // release does not allow the extended protocol.
    void SetProtoLevel(int cassa, std::int16_t& level);
    std::int16_t GetProtoLevel(int cassa) const;

    const std::string& CashType() const { return model_; }
    std::int16_t CashTypen() const { return modelCode_; }
    const std::string& CashFamily() const { return family_; }

    // Which option bits (letter "A" to "H") of a few parameters may be offered.
    bool GetP020Enable(int group, std::string_view letter) const;
    bool GetP121Enable(int group, std::string_view letter) const;
    std::int16_t GetP911Default(int group) const;
    bool GetP915Enable(std::string_view letter) const;
    bool GetP517Enable(std::string_view letter) const;
    bool GetClientGroupsEnable() const;
    bool GetDeferredInvoicePagesEnable() const;
    std::int16_t GetDeptVATDefault() const;
    std::int16_t GetMaxTabIva() const;

    void ServiceMode(bool on) { serviceMode_ = on; }
    bool ServiceMode() const { return serviceMode_; }

    std::int16_t GetHelloTypeDefault() const;
    std::int16_t GetP019Default(int group) const;
    std::int16_t GetP312Default() const;

    std::string GetFunCodeFileBase() const;
    std::string GetKeybLayoutBase() const;
    std::string GetKeybLayoutFileBase() const;
    std::string GetKeybConfFileBase() const;
    std::int16_t GetNKeybConf() const;

    // Longest description of a kind (0 departments, 1 PLU, 2 discounts, 3 icons,
    // 4 receipt header, 5 receipt footer, other: general).
    std::int16_t GetMaxDescrLen(std::int32_t kind) const;

    std::int16_t GetNMessaggiIcone(int cassa) const;
    std::int16_t GetNLineeMessaggioIcone(int cassa) const;
    std::int16_t GetNCharLineaMessaggioIcone(int cassa) const;
    std::int16_t GetNIconePeriodo(int cassa) const;

    std::int16_t GetFastPLUCodeLen(int cassa) const;
    // Customer record version, 1, 3 or 4.
    std::int16_t GetClientType(int cassa) const;
    // PLU record form, 0 or 1.
    std::int16_t GetPLUType(int cassa) const;

    // Extended forms of the communication-settings answer and store.
    bool B72Extension(int n, int cassa) const;
    bool C24Extension(int n, int cassa) const;

    bool GetP911Enable(int cassa, int group, std::string_view letter) const;

    // Recomputes the capability flags for the selected model.
    void InitCapabilities();
    // Flag `index`; false outside 0 to 30.
    bool GetCapability(std::int32_t index) const;

    // Discount and surcharge entries.
    std::int16_t GetNumScoMag() const;

private:
    friend void ResetConfigLevel();

    bool ReleaseAtLeast(std::string_view release) const;
    bool IsLate() const;
    const std::string& Version(int cassa) const;
    bool VersionSetAndAtMost(int cassa, std::string_view version) const;

    std::array<bool, kCapabilityCount> capabilities_{};
    std::string family_;
    std::string model_;
    std::int16_t modelCode_ = 0;
    std::string release_;
    std::array<std::string, kConfigLevelRegisters> versions_;
    std::array<std::int16_t, kConfigLevelRegisters> protoLevels_{};
    bool serviceMode_ = false;
};

// Puts the shared instance back to its state before the first use (tests).
void ResetConfigLevel();

// The family of the selected model, asked of the shared instance.
bool IsVekFamily();
bool IsZurFamily();

// The fixed text of the unsupported-model box.
inline constexpr std::string_view kUnsupportedCashText = "Registratore di Cassa NON SUPPORTATO!";
// Exit status of a run ended by an unsupported model code.
inline constexpr int kUnsupportedCashExitStatus = 1;

}  // namespace corvadet
