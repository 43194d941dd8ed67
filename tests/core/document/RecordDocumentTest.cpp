/*
 * Tests RecordDocument, which keeps a record's change flags and window title for one device kind
 * while the user creates, edits, reads, saves and loads the record. The fixture hands it the
 * parameter record and two flag variables. The document writes into these directly, so the test
 * reads the flags and params back from the fixture after each step. The show callback counts how
 * often a replaced record has to be displayed.
 */
#include "document/RecordDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace parmix {
namespace {

class RecordDocumentTest : public ::testing::Test {
protected:
  TDeviceParams params;
  bool dataChanged = true;
  bool deviceChanged = true;
  int shown = 0; // how often the editor was told to show the record
  // Both flags start true, so the first step, New, has to clear them. The sixth argument is the
  // text the title shows while no file is set, empty here.
  RecordDocument document{DeviceKind::Pt, params, dataChanged, deviceChanged, "", "", [this] { ++shown; }};
};

// Each step of a window's life, in the order a user takes them, with the flags and the caption it
// leaves and whether the editor has to show a replaced record.
TEST_F(RecordDocumentTest, LifeOfTheRecordSetsFlagsTitleAndShows)
{
  struct Step {
    const char* what;
    std::function<void(RecordDocument&)> act;
    bool dataChanged, deviceChanged;
    const char* title;
    int shown;
  };
  // Only FileRead and DeviceRead call the show callback. The title gains a trailing " *" only once
  // a file name is set and the data are changed; without a file it keeps the fixed name text even
  // after an edit. SaveNameChosen switches the name and leaves the flags, and FileWritten clears
  // the data flag.
  const std::vector<Step> steps{
      {"new window", [](RecordDocument& d) { d.New(); }, false, false, "Parmix :: VEXA-K732-Pt :: Korvath Instruments", 0},
      {"edit", [](RecordDocument& d) { d.Edited(); }, true, true, "Parmix :: VEXA-K732-Pt :: Korvath Instruments", 0},
      {"file read", [](RecordDocument& d) { d.FileRead("/plant/tank1.dat"); }, false, true, "Parmix :: VEXA-K732-Pt - tank1.dat", 1},
      {"device read", [](RecordDocument& d) { d.DeviceRead(); }, true, false, "Parmix :: VEXA-K732-Pt - tank1.dat *", 2},
      {"save name", [](RecordDocument& d) { d.SaveNameChosen("C:\\data\\tank2.dat"); }, true, false, "Parmix :: VEXA-K732-Pt - tank2.dat *", 2},
      {"file written", [](RecordDocument& d) { d.FileWritten(); }, false, false, "Parmix :: VEXA-K732-Pt - tank2.dat", 2},
      {"edit after save", [](RecordDocument& d) { d.Edited(); }, true, true, "Parmix :: VEXA-K732-Pt - tank2.dat *", 2},
      {"file read again", [](RecordDocument& d) { d.FileRead("/plant/tank3.dat"); }, false, true, "Parmix :: VEXA-K732-Pt - tank3.dat", 3},
  };
  for (const Step& step : steps) {
    step.act(document);
    EXPECT_EQ(dataChanged, step.dataChanged) << step.what;
    EXPECT_EQ(deviceChanged, step.deviceChanged) << step.what;
    EXPECT_EQ(document.DataChanged(), step.dataChanged) << step.what;
    EXPECT_EQ(document.DeviceChanged(), step.deviceChanged) << step.what;
    EXPECT_EQ(document.Title(), step.title) << step.what;
    EXPECT_EQ(shown, step.shown) << step.what;
  }
}

TEST_F(RecordDocumentTest, NewGivesTheKindsDefaultsAndKeepsTheFile)
{
  document.SetFileName("/plant/tank1.dat");
  params.MessStelle.assign("TT 101");
  params.MbEnde = 400;
  // New resets params to the kind's defaults yet keeps the file name, so the title still names the
  // file, without a star.
  document.New();

  TDeviceParams defaults;
  SetDefaultParams(defaults, DeviceKind::Pt);
  EXPECT_TRUE(params == defaults);
  EXPECT_EQ(document.FileName(), "/plant/tank1.dat");
  EXPECT_EQ(document.Title(), "Parmix :: VEXA-K732-Pt - tank1.dat");
}

TEST_F(RecordDocumentTest, WithoutAFileTheTitleNamesTheCompany)
{
  // A null show callback is accepted: DeviceRead then calls nothing, and without a file the title
  // stays the same.
  RecordDocument acme{DeviceKind::Universal, params, dataChanged, deviceChanged, "", "ACME", nullptr};
  EXPECT_EQ(acme.Title(), "Parmix :: VEXA-K730-Uni :: ACME");
  acme.DeviceRead(); // no editor to tell: nothing breaks
  EXPECT_EQ(acme.Title(), "Parmix :: VEXA-K730-Uni :: ACME");
}

} // namespace
} // namespace parmix
