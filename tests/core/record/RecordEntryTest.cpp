// Entries of the commissioning record: times and date filters, differences between the
// configurations, saving a configuration again, the CSV list and the queue file.
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "compare/ComparisonText.h"
#include "record/CommissioningEntry.h"
#include "record/CompareEntry.h"
#include "record/EntryConfiguration.h"
#include "record/EntryExport.h"
#include "record/EntryFilter.h"
#include "record/PendingEntries.h"
#include "record/UtcTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace parmix {
namespace {

// Starts from whatever DefaultParams gives for the kind and changes only the tag text, the serial
// number and MbEnde. Two configurations made here therefore differ in at most those three fields.
TDeviceParams Configuration(DeviceKind kind, const char* tag, std::uint32_t serial, float rangeEnd)
{
  TDeviceParams p = DefaultParams(kind);
  p.MessStelle.assign(tag);
  p.SerialNo = serial;
  p.MbEnde = rangeEnd;
  return p;
}

TEST(RecordTime, NowIsUtcIso8601)
{
  // The streamed message comes from a second call, so on failure it shows a fresh time and not
  // necessarily the exact text that was checked.
  EXPECT_TRUE(IsUtcTimeText(UtcNowText())) << UtcNowText();
}

TEST(RecordTime, SinceBoundsOfTypedDates)
{
  // Each case pairs typed text with the bound SinceBound must return, or nullptr when it must
  // return an empty optional. A bare date becomes midnight, missing seconds become :00, and a
  // space may stand for the T. An impossible day, an unpadded day, day-first order, hour 24, an
  // hour without minutes and empty text are each refused.
  const struct {
    const char* Typed;
    const char* Bound; // nullptr: refused
  } cases[] = {
      {"2026-12-01", "2026-12-01T00:00:00Z"},       {"2026-12-01T08:30", "2026-12-01T08:30:00Z"},
      {"2026-12-01 08:30:15", "2026-12-01T08:30:15Z"}, {"2026-12-01T08:30:15Z", "2026-12-01T08:30:15Z"},
      {"2026-02-30", nullptr},                       {"2026-12-1", nullptr},
      {"01.12.2026", nullptr},                       {"2026-12-01T24:00", nullptr},
      {"2026-12-01T08", nullptr},                    {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto bound = SinceBound(c.Typed);
    // value_or gives a readable "refused" in the failure message when a valid date is wrongly
    // refused, instead of dereferencing an empty optional.
    if (c.Bound)
      EXPECT_EQ(bound.value_or("refused"), c.Bound) << c.Typed;
    else
      EXPECT_FALSE(bound) << c.Typed;
  }
}

TEST(RecordFilter, TagSerialAndSince)
{
  // One entry is checked against every filter. Its serial 4711042 begins with 4711, so the partial
  // serial "4711" passes while "999" does not.
  CommissioningEntry e;
  e.Tag = "TT 101 Kessel";
  e.SerialNo = 4711042;
  e.Time = "2026-12-13T12:00:00Z";
  // Filter fields are tag, serial and since, in that order. The tag match ignores case: "tt 101"
  // and "kessel" both pass "TT 101 Kessel". The since bound is inclusive: the entry's own time
  // passes, and one second later fails.
  const struct {
    EntryFilter Filter;
    bool Passes;
  } cases[] = {
      {{}, true},
      {{"tt 101", "", ""}, true},
      {{"kessel", "4711", ""}, true},
      {{"TT 102", "", ""}, false},
      {{"", "999", ""}, false},
      {{"", "", "2026-12-13T12:00:00Z"}, true},
      {{"", "", "2026-12-13T12:00:01Z"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassesFilter(c.Filter, e), c.Passes) << c.Filter.Tag << "|" << c.Filter.Serial << "|" << c.Filter.Since;
}

TEST(RecordConfiguration, DifferencesNameTheChangedFieldsOnly)
{
  const TDeviceParams was = Configuration(DeviceKind::Universal, "TT 101", 12, 100.0F);
  // Exactly two fields change, the tag text and MbEnde, so exactly two differences are expected.
  TDeviceParams is = was;
  is.MbEnde = 150.5F;
  is.MessStelle.assign("TT 101a");
  const auto entry = MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &was, &is);
  // The options are "en", Celsius and '.', so the after value must read "150.5" with a point. The
  // differences come in the order MessStelle, then MbEnde.
  const auto differences =
      ConfigurationDifferences(*ConfigurationOfImage(entry.Before), *ConfigurationOfImage(entry.After), {"en", TempUnit::Celsius, '.'});
  ASSERT_EQ(differences.size(), 2U);
  EXPECT_EQ(differences[0].Field, "MessStelle");
  EXPECT_NE(differences[0].After.find("TT 101a"), std::string::npos) << differences[0].After;
  EXPECT_EQ(differences[1].Field, "MbEnde");
  EXPECT_NE(differences[1].Before.find("100"), std::string::npos) << differences[1].Before;
  EXPECT_NE(differences[1].After.find("150.5"), std::string::npos) << differences[1].After;
  EXPECT_FALSE(differences[1].Label.empty());
  // The entry is named from the after configuration, "TT 101a", not from the before one.
  EXPECT_EQ(entry.Tag, "TT 101a");
  EXPECT_EQ(entry.SerialNo, 12U);
  EXPECT_TRUE(EntryProblem(entry).empty());
}

// A compare keeps the device as read (before) against the configuration compared with (after, when
// of the device's kind), named by the device; equal is a success, and the outcome lists the fields.
TEST(RecordCompare, TheDeviceAgainstTheConfigurationComparedWith)
{
  const TDeviceParams device = Configuration(DeviceKind::Universal, "TT 7", 4711, 150.0F);
  const TDeviceParams file = Configuration(DeviceKind::Universal, "TT 7 alt", 0, 100.0F);
  const ProtocolOptions options{"en", TempUnit::Celsius, '.'};
  // The three cases are a different file of the same kind, the device against itself (equal), and
  // a Pt default of another kind, whose after image is not kept.
  const struct {
    const TDeviceParams& other;
    DeviceKind otherKind;
    bool equal;
    bool afterKept;
  } cases[] = {{file, DeviceKind::Universal, false, true},
               {device, DeviceKind::Universal, true, true},
               {DefaultParams(DeviceKind::Pt), DeviceKind::Pt, false, false}};
  for (const auto& c : cases) {
    // The compared configuration goes first as the data set and the device second. The entry's
    // before image is always the device as read.
    const DeviceComparison comparison = CompareRecords({c.other, c.otherKind, ComparedRecord::Source::DataSet},
                                                       {device, DeviceKind::Universal, ComparedRecord::Source::Device}, options);
    const std::string text = ComparisonText(comparison, "tank.dat", "/dev/ttyUSB0");
    const CommissioningEntry entry = CompareEntryOf(comparison, text, DeviceKind::Universal, device, c.otherKind, c.other);
    SCOPED_TRACE(text);
    EXPECT_EQ(entry.Operation, RecordOperation::Compare);
    EXPECT_EQ(entry.Succeeded, c.equal);
    // Tag and serial come from the device in every case, even when the other side has a different
    // tag text or serial 0.
    EXPECT_EQ(entry.Tag, "TT 7");
    EXPECT_EQ(entry.SerialNo, 4711U);
    EXPECT_EQ(ConfigurationOfImage(entry.Before)->Params.MbEnde, 150.0F);
    EXPECT_EQ(entry.After.empty(), !c.afterKept);
    EXPECT_EQ(entry.Outcome, text);
    EXPECT_TRUE(EntryProblem(entry).empty());
  }
  const DeviceComparison differ = CompareRecords({file, DeviceKind::Universal, ComparedRecord::Source::DataSet},
                                                 {device, DeviceKind::Universal, ComparedRecord::Source::Device}, options);
  const std::string text = ComparisonText(differ, "tank.dat", "/dev/ttyUSB0");
  // The text names the file and the port in parentheses and marks each differing field in
  // brackets.
  EXPECT_NE(text.find("(tank.dat | /dev/ttyUSB0)"), std::string::npos) << text;
  EXPECT_NE(text.find(" [MbEnde]: "), std::string::npos) << text;
  EXPECT_NE(text.find(" [MessStelle]: "), std::string::npos) << text;
}

TEST(RecordConfiguration, SavedSideIsTheRecordedDataSetByteForByte)
{
  // NewEntryKey makes the folder name unique, so separate runs do not share files.
  const auto folder = std::filesystem::temp_directory_path() / ("record-save-" + NewEntryKey());
  std::filesystem::create_directories(folder);
  const TDeviceParams was = Configuration(DeviceKind::Pt, "TT 7", 99, 80.0F);
  // Only a before configuration is recorded, because the after pointer is nullptr.
  auto entry = MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Pt, &was, nullptr);

  EXPECT_TRUE(SaveEntryConfiguration(entry, EntrySide::Before, folder / "before.dat").empty());
  std::ifstream in(folder / "before.dat", std::ios::binary);
  const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
  // The saved file must equal both the stored image and a freshly built image of the same
  // parameters.
  EXPECT_EQ(saved, entry.Before);
  EXPECT_EQ(saved, BuildDataSetImage(was, DeviceKind::Pt));

  // A non-empty returned text means the save was refused.
  EXPECT_FALSE(SaveEntryConfiguration(entry, EntrySide::After, folder / "after.dat").empty()); // none recorded
  entry.Before[20] ^= 0x55;                                                                     // damaged
  // After one byte is flipped, the image is no longer accepted as a whole data set. The save is
  // refused, no file is left behind, and EntryProblem reports the entry.
  EXPECT_FALSE(SaveEntryConfiguration(entry, EntrySide::Before, folder / "damaged.dat").empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "damaged.dat"));
  EXPECT_FALSE(EntryProblem(entry).empty());
  std::filesystem::remove_all(folder);
}

// Quote, comma and line break force quoting, and inner quotes are doubled. Unset fields stay
// empty, Succeeded false prints "no", and firmware 0x0210 prints "02.1.0".
TEST(RecordExport, CsvQuotesWhatNeedsIt)
{
  CommissioningEntry e;
  e.Id = 7;
  e.Time = "2026-12-13T12:00:00Z";
  e.Tag = "TT \"1\", links";
  e.Outcome = "MbEnde: 150 statt 100\nAusgang";
  e.Operation = RecordOperation::Verify;
  e.Firmware = 0x0210;
  const std::string csv = EntriesCsv({&e});
  // Skipping past the first \r\n drops the header line; each row ends with \r\n while the line
  // break inside the outcome stays bare.
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "7,2026-12-13T12:00:00Z,,,,73000,02.1.0,0,\"TT \"\"1\"\", links\",verify,no,\"MbEnde: 150 statt 100\nAusgang\"\r\n");
  // The JSON form escapes the same quotes with backslashes instead of doubling them.
  EXPECT_NE(EntriesJson({&e}).find("\"tag\": \"TT \\\"1\\\", links\""), std::string::npos);
}

TEST(RecordQueue, RoundTripAndDamage)
{
  const TDeviceParams p = Configuration(DeviceKind::Thermocouple, "TC 1", 5, 900.0F);
  // One entry holds both images and a failure text; the other holds only an after image. The user
  // name has a non-ASCII letter, so its bytes must survive the round trip too.
  std::vector<CommissioningEntry> queue{MakeEntry(RecordOperation::Compare, false, "Sensor", DeviceKind::Thermocouple, &p, &p),
                                        MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Thermocouple, nullptr, &p)};
  queue[0].User = "müller";
  auto bytes = EncodePendingEntries(queue);
  EXPECT_EQ(DecodePendingEntries(bytes), queue);
  // A single flipped bit at the start, at offset 9, in the middle or in the last byte must each
  // make decoding fail. So must a truncated queue.
  for (std::size_t at : {std::size_t{0}, std::size_t{9}, bytes.size() / 2, bytes.size() - 1}) {
    auto damaged = bytes;
    damaged[at] ^= 0x01;
    EXPECT_FALSE(DecodePendingEntries(damaged)) << at;
  }
  bytes.resize(bytes.size() - 3);
  EXPECT_FALSE(DecodePendingEntries(bytes));

  const auto file = std::filesystem::temp_directory_path() / ("record-queue-" + NewEntryKey()) / "queue.bin";
  std::string reason;
  // A missing file loads as an empty queue, not as a failure.
  EXPECT_EQ(LoadPendingEntries(file, &reason)->size(), 0U); // no file: nothing queued
  ASSERT_TRUE(SavePendingEntries(file, queue, &reason)) << reason;
  EXPECT_EQ(LoadPendingEntries(file, &reason), queue);
  // Saving an empty queue removes the file instead of writing an empty one.
  ASSERT_TRUE(SavePendingEntries(file, {}, &reason)) << reason;
  EXPECT_FALSE(std::filesystem::exists(file));
  std::filesystem::remove_all(file.parent_path());
}

} // namespace
} // namespace parmix
