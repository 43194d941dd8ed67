#pragma once
// The comparison of two configurations, each a data set or a device read, each of a kind: what a
// device window's "compare with device" and parmix-cli diff show.
//
// Compared are
//   - the settings (tag, input, range, output, error behaviour, and for the universal kind the cold
//     junction, line resistance, characteristic and adjustable output range) that both sides' kinds
//     and firmware have: a field one side's kind or firmware lacks is left out and named;
//   - the identity (serial number, device text, firmware) only when both sides come from a device: a
//     device read always does, a data set when it holds a serial number (not 0), which a data set
//     saved after a device read carries and a new one does not;
//   - the DIP block and the mode (PC settings or DIP switches) only when both are device reads: a
//     data set does not hold them.
// Values are compared as stored, bit for bit. When the kinds differ, the codes of sensor,
// connection, output and error behaviour mean different things on each side, so those are compared
// by what the user reads (the sensor's name, the output's text), and the result says that the kinds
// differ.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "RecordFields.h"
#include "compare/RecordComparison.h"
#include "reports/ProtocolTable.h"

#include <string>
#include <vector>

namespace parmix {

struct ComparedRecord {
  enum class Source { DataSet, Device };
  const TDeviceParams& Params;
  DeviceKind Kind = DeviceKind::Universal;
  Source From = Source::DataSet;
};

// One differing field: the record field, its label and both values as the user reads them.
struct ComparedDifference {
  const RecordField* Field = nullptr;
  std::string Label;
  std::string LeftText;
  std::string RightText;
  FieldValue Left;
  FieldValue Right;
};

// Fields that were not compared, and why, as one readable line.
struct LeftOutFields {
  enum class Reason { Identity, DipBlock, KindLacks, FirmwareLacks };
  Reason Why = Reason::Identity;
  std::vector<const RecordField*> Fields;
  std::string Text;
};

struct DeviceComparison {
  std::vector<ComparedDifference> Differences; // in record order
  bool KindsDiffer = false;
  std::string KindsText; // "The device kinds differ: KV 73000 and KV 73200." when they do
  std::vector<LeftOutFields> LeftOut;

  bool Equal() const { return Differences.empty() && !KindsDiffer; }
};

// Texts in the current catalog's language; values in options' language, unit and separator.
DeviceComparison CompareRecords(const ComparedRecord& left, const ComparedRecord& right,
                                const ProtocolOptions& options);

} // namespace parmix
