// The settings files: the exact bytes a save writes, the strict reading of a line, the line ends
// a hand-edited file may have, and a failed write that keeps the old file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/engine.h"
#include "core/name_value.h"
#include "core/settings_files.h"
#include "fake_ports.h"
#include "options/options.h"
#include "scenario/wired_engine.h"

namespace ardentix {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class SettingsFiles : public ::testing::Test {
  protected:
    SettingsFiles() : dir_(makeDir()), e(fakes.ports(), dir_) {}
    ~SettingsFiles() override { fs::remove_all(dir_); }

    std::string bytes(const char* name) const {
        std::ifstream in(fs::path(dir_) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const char* name, const std::string& text) const {
        std::ofstream(fs::path(dir_) / name, std::ios::binary) << text;
    }
    const Lines& shown() const { return fakes.dialogs.shown; }

    testing::FakePorts fakes;
    std::string dir_;
    WiredEngine e;

  private:
    static std::string makeDir() {
        std::string pattern = (fs::temp_directory_path() / "ardentix-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary directory";
        return pattern;
    }
};

// The files as the defaults give them, byte for byte.
const std::string kDefaultOption1 =
    "20\r\nT\r\nT\r\nT\r\nF\r\nT\r\nT\r\n\r\nF\r\nF\r\nF\r\nF\r\nF\r\n3\r\nT\r\nF\r\nF\r\nT\r\n"
    "F\r\nF\r\nF\r\nF\r\nF\r\nT\r\nF\r\nT\r\n";
const std::string kDefaultOption2 =
    "3\r\nT\r\n8\r\n0\r\n60\r\n0\r\n--\r\nF\r\nT\r\nF\r\nF\r\nF\r\n75\r\nT\r\nT\r\n\r\n";

TEST_F(SettingsFiles, DefaultsAreWrittenByteForByte) {
    e.settings.ApplyDefaults(Tab::Scenario);
    e.settings.ApplyDefaults(Tab::Protocol);
    e.settings.ApplyDefaults(Tab::Test);
    e.settings.SetChanged(true);
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_EQ(bytes("OPTION1.INI"), kDefaultOption1);
    EXPECT_EQ(bytes("OPTION2.INI"), kDefaultOption2);
    EXPECT_TRUE(e.settings.Changed());  // the caller clears it
    EXPECT_EQ(e.screen.Get(El::OPTIONSHOLD).lines.size(), 16u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(SettingsFiles, CurrentGuidelinesAreOneMoreLineOfOption2) {
    e.settings.ApplyDefaults(Tab::Protocol);
    e.settings.SetOn(Opt::OPTGuideCurrent, true);
    EXPECT_FALSE(e.settings.On(Opt::OPTGuideClassic));
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_EQ(bytes("OPTION2.INI"), kDefaultOption2 + "1\r\n");
    e.settings.SetOn(Opt::OPTGuideClassic, true);
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_TRUE(e.settings.On(Opt::OPTGuideCurrent));
    EXPECT_FALSE(e.settings.On(Opt::OPTGuideClassic));
    // Back to classic: the file is as it always was.
    e.settings.SetOn(Opt::OPTGuideCurrent, false);
    EXPECT_TRUE(e.settings.On(Opt::OPTGuideClassic));
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_EQ(bytes("OPTION2.INI"), kDefaultOption2);
    // Only a "1" on the line after the last one chooses current; a file without it, classic.
    for (const std::string& extra : {std::string("0\r\n"), std::string("T\r\n"), std::string()}) {
        e.settings.SetOn(Opt::OPTGuideCurrent, true);
        write("OPTION2.INI", kDefaultOption2 + extra);
        ASSERT_TRUE(LoadSettings(e));
        EXPECT_TRUE(e.settings.On(Opt::OPTGuideClassic)) << extra;
        EXPECT_FALSE(e.settings.On(Opt::OPTGuideCurrent)) << extra;
    }
    write("OPTION2.INI", "2\nF\n40\n");
    e.settings.SetOn(Opt::OPTGuideCurrent, true);
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_TRUE(e.settings.On(Opt::OPTGuideClassic)) << "a short file";
}

TEST_F(SettingsFiles, EachControlHasItsOwnLine) {
    // One control at a time away from its default: exactly its line changes.
    e.settings.ApplyDefaults(Tab::Test);
    const Lines base1 = SettingsFileLines(e.settings, SettingsFile::Option1);
    const Lines base2 = SettingsFileLines(e.settings, SettingsFile::Option2);
    struct Row {
        Opt opt;
        const char* text;
        SettingsFile file;
        size_t line;
        const char* written;
    };
    const Row rows[] = {
        {Opt::OptTroubleOdds, "35", SettingsFile::Option1, 1, "35"},
        {Opt::IDNumCheckBox, "1", SettingsFile::Option1, 5, "T"},
        {Opt::PASSWORD, "sesame", SettingsFile::Option1, 8, "sesame"},
        {Opt::OPTtestScenarios, "12", SettingsFile::Option1, 14, "12"},
        {Opt::OPTFTP, "1", SettingsFile::Option1, 17, "T"},
        {Opt::Opt2CPR, "1", SettingsFile::Option1, 21, "T"},
        {Opt::OPTEncrypt, "1", SettingsFile::Option1, 22, "T"},
        {Opt::OPTCALL911, "1", SettingsFile::Option1, 23, "T"},
        {Opt::OPTOneRescuer, "0", SettingsFile::Option1, 26, "F"},
        {Opt::OptHypoShocks, "7", SettingsFile::Option2, 1, "7"},
        {Opt::Weight, "1", SettingsFile::Option2, 2, "F"},
        {Opt::OptCPR2Length, "15", SettingsFile::Option2, 6, "15"},
        {Opt::OptVoice, "1", SettingsFile::Option2, 8, "T"},
        {Opt::OPTCPRCOMP, "50", SettingsFile::Option2, 13, "50"},
        {Opt::OPTCLEARShock, "0", SettingsFile::Option2, 15, "F"},
    };
    for (const Row& row : rows) {
        Settings s;
        s.ApplyDefaults(Tab::Test);
        if (KindOf(row.opt) == ControlKind::Number || KindOf(row.opt) == ControlKind::Text) {
            s.SetText(row.opt, row.text);
        } else {
            s.SetOn(row.opt, std::string(row.text) == "1");
        }
        Lines expected = row.file == SettingsFile::Option1 ? base1 : base2;
        expected[row.line - 1] = row.written;
        EXPECT_EQ(SettingsFileLines(s, row.file), expected) << ControlName(row.opt);
    }
}

TEST_F(SettingsFiles, LinesEndAnyWayAndOnlyACapitalTIsChecked) {
    // CR only, LF only and CR LF mixed; "t", "TRUE" and " T" are not checked.
    write("OPTION1.INI", "0\rT\nt\r\nTRUE\r T\rT\rF\rOPEN Sesame\r" + std::string(11, '\r') +
                             "T\r" + std::string(6, '\r'));
    write("OPTION2.INI", "2\nF\n40\n");
    LoadSettings(e);
    EXPECT_EQ(e.settings.Text(Opt::OptTroubleOdds), "0");
    EXPECT_TRUE(e.settings.On(Opt::OptMOTIONTrouble));
    EXPECT_FALSE(e.settings.On(Opt::OptElectrodeTrouble));
    EXPECT_FALSE(e.settings.On(Opt::OptBatteryTrouble));
    EXPECT_FALSE(e.settings.On(Opt::IDNumCheckBox));
    EXPECT_TRUE(e.settings.On(Opt::SOUNDCheckBox));
    EXPECT_FALSE(e.settings.On(Opt::OPTAUTOANALYZE));
    EXPECT_EQ(e.settings.Text(Opt::PASSWORD), "open sesame");
    EXPECT_TRUE(e.settings.On(Opt::OPTAUTOSend));  // line 20
    EXPECT_FALSE(e.settings.On(Opt::Opt2CPR));
    // A short OPTION2.INI: its three lines, the rest as it was.
    EXPECT_EQ(e.settings.Text(Opt::OptHypoShocks), "2");
    EXPECT_TRUE(e.settings.On(Opt::Weight));
    EXPECT_EQ(e.settings.Text(Opt::OptMinimumAge), "40");
    EXPECT_EQ(e.settings.Text(Opt::OptCPR1Length), "60");
    EXPECT_TRUE(e.settings.On(Opt::OPTCLEARShock));
    EXPECT_FALSE(e.settings.Changed());
    EXPECT_EQ(e.screen.Get(El::OPTIONSHOLD).lines, (Lines{"2", "F", "40"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(SettingsFiles, FailedWriteKeepsTheOldFiles) {
    write("OPTION1.INI", "old one\r\n");
    write("OPTION2.INI", "old two\r\n");
    e.settings.SetText(Opt::OptTroubleOdds, "50");
    // The new text goes beside the file first; where it cannot, the old file stays whole (a
    // directory in its way stops root as well as anyone).
    fs::create_directory(fs::path(dir_) / "OPTION1.INI.new");
    EXPECT_FALSE(SaveSettings(e));
    EXPECT_EQ(shown(), Lines{"Cannot write OPTION1.INI: " + std::string(std::strerror(EISDIR))});
    EXPECT_EQ(bytes("OPTION1.INI"), "old one\r\n");
    EXPECT_EQ(bytes("OPTION2.INI"), "old two\r\n");  // not written after OPTION1.INI failed

    fs::remove(fs::path(dir_) / "OPTION1.INI.new");
    fs::create_directory(fs::path(dir_) / "OPTION2.INI.new");
    EXPECT_FALSE(SaveSettings(e));
    EXPECT_EQ(shown().back(), "Cannot write OPTION2.INI: " + std::string(std::strerror(EISDIR)));
    EXPECT_EQ(bytes("OPTION1.INI").substr(0, 4), "50\r\n");
    EXPECT_EQ(bytes("OPTION2.INI"), "old two\r\n");
}

TEST_F(SettingsFiles, UnreadableFileStopsTheLoad) {
    fs::create_directory(fs::path(dir_) / "OPTION1.INI");
    write("OPTION2.INI", "9\r\n");
    e.settings.SetChanged(true);
    LoadSettings(e);
    EXPECT_EQ(shown(), Lines{"Cannot read OPTION1.INI: " + std::string(std::strerror(EISDIR))});
    EXPECT_EQ(e.settings.Text(Opt::OptHypoShocks), "3");
    EXPECT_TRUE(e.settings.Changed());
}

TEST_F(SettingsFiles, MissingFilesGiveTheTabDefaults) {
    e.settings.SetText(Opt::OptTroubleOdds, "45");
    e.settings.SetText(Opt::OptCPR1Length, "100");
    e.settings.SetOn(Opt::OPTDetailedTestReport, true);
    LoadSettings(e);
    EXPECT_EQ(e.settings.Text(Opt::OptTroubleOdds), "20");
    EXPECT_EQ(e.settings.Text(Opt::OptCPR1Length), "60");
    EXPECT_TRUE(e.settings.On(Opt::OPTDetailedTestReport));  // the Test tab keeps its values
    EXPECT_FALSE(e.settings.Changed());
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "OPTION1.INI"));  // nothing written until a save
    EXPECT_TRUE(shown().empty());
}

// ARDENTIX.INI: "Name=Value" lines, written only once an option of it left its first-start
// value, and read leniently.
TEST_F(SettingsFiles, ArdentixIniOnlyOnceAnOptionDiffers) {
    e.settings.SetText(Opt::OptCPR1Length, "90");
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_TRUE(fs::exists(fs::path(dir_) / "OPTION2.INI"));
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "ARDENTIX.INI"));

    e.settings.SetOn(Opt::OPTCompressByKey, true);
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_EQ(bytes("ARDENTIX.INI"), "CompressByKey=1\r\nCentreServer=0\r\nCentreURI=\r\n");
    // The line buffer keeps OPTION2.INI, the last of the two older files.
    EXPECT_EQ(e.screen.Get(El::OPTIONSHOLD).lines.size(), 16u);
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "ARDENTIX.INI.new"));
    e.settings.SetOn(Opt::OPTCompressByKey, false);
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_TRUE(e.settings.On(Opt::OPTCompressByKey));
    EXPECT_FALSE(e.settings.Changed());

    // Back at its first-start value, the file once written is kept up to date.
    e.settings.SetOn(Opt::OPTCompressByKey, false);
    ASSERT_TRUE(SaveSettings(e));
    EXPECT_EQ(bytes("ARDENTIX.INI"), "CompressByKey=0\r\nCentreServer=0\r\nCentreURI=\r\n");
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_FALSE(e.settings.On(Opt::OPTCompressByKey));
    EXPECT_TRUE(shown().empty());
}

TEST_F(SettingsFiles, ArdentixIniReadLeniently) {
    struct Case {
        const char* text;
        bool on;
    };
    const Case cases[] = {
        {"CompressByKey=1\r\n", true},
        {"compressbykey = 1 \n", true},
        {"[Ardentix]\nComment\nSomethingNewer=7\nCOMPRESSBYKEY=\t1\r", true},
        {"CompressByKey=1\nCompressByKey=0\n", false},  // the last line of a name counts
        {"CompressByKey=0\nCompressByKey=1", true},
        {"CompressByKey=0\r\n", false},
        {"CompressByKey=yes\r\n", false},
        {"CompressByKey=11\r\n", false},
        {"CompressByKey=\r\n", false},
        {"CompressByKey 1\r\n", false},
        {"Compress By Key=1\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        e.settings.SetOn(Opt::OPTCompressByKey, !c.on);
        write("ARDENTIX.INI", c.text);
        ASSERT_TRUE(LoadSettings(e));
        EXPECT_EQ(e.settings.On(Opt::OPTCompressByKey), c.on) << c.text;
    }
    // No file: off, whatever the option was.
    fs::remove(fs::path(dir_) / "ARDENTIX.INI");
    e.settings.SetOn(Opt::OPTCompressByKey, true);
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_FALSE(e.settings.On(Opt::OPTCompressByKey));
    // Found without regard to the case of its name.
    write("ardentix.ini", "CompressByKey=1\r\n");
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_TRUE(e.settings.On(Opt::OPTCompressByKey));
    EXPECT_TRUE(shown().empty());
}

// The results database's choice and the centre server's address: a text value kept whole, "="
// and blanks inside included; the last line of a name counts; no password is ever written.
TEST_F(SettingsFiles, ArdentixIniKeepsTheCentreServer) {
    const std::string uri = "postgresql://station@centre.example:5433/results?sslmode=require";
    e.settings.SetOn(Opt::OPTResultsCentre, true);
    e.settings.SetText(Opt::OPTCentreURI, uri);
    EXPECT_FALSE(e.settings.On(Opt::OPTResultsLocal));
    ASSERT_TRUE(SaveOptionChanges(e));
    EXPECT_EQ(bytes("ARDENTIX.INI"),
              "CompressByKey=0\r\nCentreServer=1\r\nCentreURI=" + uri + "\r\n");
    e.settings.SetOn(Opt::OPTResultsLocal, true);
    e.settings.SetText(Opt::OPTCentreURI, "");
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_TRUE(e.settings.On(Opt::OPTResultsCentre));
    EXPECT_FALSE(e.settings.On(Opt::OPTResultsLocal));
    EXPECT_EQ(e.settings.Text(Opt::OPTCentreURI), uri);
    EXPECT_EQ(e.screen.Get(El::OPTCentreURI).text, uri);
    EXPECT_TRUE(e.screen.Get(El::OPTCentreURI).enabled);

    write("ARDENTIX.INI",
          "centreuri = postgresql://a@b/c \nCentreURI=\t postgresql://x@y/z?a=b \r\n"
          "CentreServer=yes\r\n");
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_EQ(e.settings.Text(Opt::OPTCentreURI), "postgresql://x@y/z?a=b");
    EXPECT_TRUE(e.settings.On(Opt::OPTResultsLocal));  // neither 0 nor 1: this computer
    EXPECT_FALSE(e.screen.Get(El::OPTCentreURI).enabled);
    write("ARDENTIX.INI", "CompressByKey=1\r\n");
    ASSERT_TRUE(LoadSettings(e));
    EXPECT_EQ(e.settings.Text(Opt::OPTCentreURI), "");
    EXPECT_TRUE(shown().empty());

    // A line break typed into the address does not break the file.
    e.settings.SetText(Opt::OPTCentreURI, "postgresql://s@h/d\r\nCentreServer=1");
    EXPECT_EQ(NamedSettingsLines(e.settings)[2], "CentreURI=postgresql://s@h/dCentreServer=1");

    // A password in the address is refused before anything is written, with the reason.
    fs::remove(fs::path(dir_) / "ARDENTIX.INI");
    ChooseOptionTab(e, "Protocol");
    e.settings.SetText(Opt::OPTCentreURI, "postgresql://station:secret@centre/results");
    EXPECT_FALSE(SaveOptionChanges(e));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find(".pgpass"), std::string::npos) << shown()[0];
    EXPECT_EQ(e.screen.Get(El::PageControl1).text, "Scenario");
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "ARDENTIX.INI"));
    // Refused with this computer chosen too; an empty address is then no address at all.
    e.settings.SetOn(Opt::OPTResultsLocal, true);
    EXPECT_FALSE(SaveOptionChanges(e));
    e.settings.SetText(Opt::OPTCentreURI, " ");
    EXPECT_TRUE(SaveOptionChanges(e));
    e.settings.SetOn(Opt::OPTResultsCentre, true);
    EXPECT_FALSE(SaveOptionChanges(e));
    EXPECT_EQ(shown().size(), 3u);
}

TEST_F(SettingsFiles, ArdentixIniFailuresAreTold) {
    write("ARDENTIX.INI", "CompressByKey=1\r\n");
    e.settings.SetOn(Opt::OPTCompressByKey, false);
    fs::create_directory(fs::path(dir_) / "ARDENTIX.INI.new");
    EXPECT_FALSE(SaveSettings(e));
    EXPECT_EQ(shown(), Lines{"Cannot write ARDENTIX.INI: " + std::string(std::strerror(EISDIR))});
    EXPECT_EQ(bytes("ARDENTIX.INI"), "CompressByKey=1\r\n");
    EXPECT_FALSE(bytes("OPTION2.INI").empty());  // the older files were written first

    fs::remove(fs::path(dir_) / "ARDENTIX.INI.new");
    fs::remove(fs::path(dir_) / "ARDENTIX.INI");
    fs::create_directory(fs::path(dir_) / "ARDENTIX.INI");
    e.settings.SetChanged(true);
    EXPECT_FALSE(LoadSettings(e));
    EXPECT_EQ(shown().back(), "Cannot read ARDENTIX.INI: " + std::string(std::strerror(EISDIR)));
    EXPECT_TRUE(e.settings.Changed());
}

TEST(NameValueLines, SplitAtTheFirstEquals) {
    const auto split = SplitNameValue("  Password = a=b c ");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->name, "Password");
    EXPECT_EQ(split->value, " a=b c ");
    EXPECT_EQ(SplitNameValue("=1")->name, "");
    EXPECT_EQ(SplitNameValue("Name=")->value, "");
    EXPECT_FALSE(SplitNameValue("no equals sign"));
    EXPECT_FALSE(SplitNameValue(""));
    EXPECT_TRUE(SameTextIgnoringCase("CompressByKey", "COMPRESSBYKEY"));
    EXPECT_FALSE(SameTextIgnoringCase("CompressByKey", "CompressByKeys"));
    EXPECT_EQ(TrimBlanks("\t 1 \t"), "1");
    EXPECT_EQ(TrimBlanks("  "), "");
}

TEST_F(SettingsFiles, MissingProgramDirectoryWarnsAndGoesOn) {
    WiredEngine lost(fakes.ports(), testing::kNoProgramDir);
    LoadSettings(lost);
    EXPECT_EQ(shown(), Lines{"Error loading program settings."});
    EXPECT_FALSE(SaveSettings(lost));
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[1], "Error saving program settings.");
}

}  // namespace
}  // namespace ardentix
