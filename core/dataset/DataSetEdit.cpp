/*
 * Applies Field=Value assignments to a stored data set's record and decides whether the result may
 * be saved. Each assignment is tried on a copy, and any malformed or refused assignment stops the
 * edit with every problem listed. Settings problems the edit introduces are then refused unless
 * force is given; with force they become warnings. When a header field changed, the saved image is
 * built and read back, and any mismatch becomes a warning.
 */
#include "dataset/DataSetEdit.h"

#include "RecordFields.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileDeviceKind.h"
#include "i18n/Localizer.h"

#include <algorithm>

namespace parmix {
namespace {

// Problems match by field and message, so one the file had before the edit is not counted as new.
bool SameProblem(const SettingsProblem& a, const SettingsProblem& b) { return a.Field == b.Field && a.Message == b.Message; }

std::string KindModel(DeviceKind kind) { return "KV " + std::string(TypeNumberOf(kind)); }

// Why the file saved from the record would not be read back as a data set of its kind; empty when it
// would.
std::string ReadBackProblem(const TDeviceParams& params, DeviceKind kind)
{
  // Each step, naming the kind from the file head, reading the image and matching the kind, has
  // its own message, and the first failing step decides it.
  const std::vector<std::uint8_t> image = BuildDataSetImage(params, kind);
  const std::optional<DeviceKind> named = DeviceKindOfFileHead(std::span(image).first(kFileKindHeadBytes));
  if (!named)
    return "HdrType and HdrVariant name no device kind: neither the program nor show opens the file";
  // The probe starts from the named kind's defaults, so only the image decides whether the read
  // succeeds.
  TDeviceParams probe = DefaultParams(*named);
  const DataSetStatus status = ApplyDataSetImage(image, *named, probe);
  if (status != DataSetStatus::Ok)
    return "HdrType and HdrVariant name a " + KindModel(*named) + " data set, whose reader refuses this " +
           std::to_string(image.size()) + "-byte file: " + Tr(DataSetMessage(status, *named));
  // A file that reads back without error may still name another kind after its header was edited.
  if (*named != kind)
    return "the file is now a data set of the " + KindModel(*named) + ", not of the " + KindModel(kind);
  return {};
}

} // namespace

DataSetEdit EditDataSet(const StoredDataSet& stored, std::span<const std::string> assignments, bool force)
{
  DataSetEdit edit;
  edit.Params = stored.Params;
  bool malformed = false;
  bool headerChanged = false;
  for (const std::string& assignment : assignments) {
    // The split is at the first '=', so a value may itself contain '='.
    const std::size_t eq = assignment.find('=');
    const RecordField* field = eq == std::string::npos ? nullptr : FindRecordField(assignment.substr(0, eq));
    if (field == nullptr) {
      edit.Problems.push_back("\"" + assignment + "\": expected Field=Value with a field name of the record (see --help)");
      malformed = true;
      continue;
    }
    if (!field->InDataSetFile) {
      edit.Problems.push_back(std::string(field->Name) + " is not stored in data-set files");
      malformed = true;
      continue;
    }
    // Working on a copy leaves edit.Params untouched when SetField fails; SetField returns empty
    // text on success.
    TDeviceParams changed = edit.Params;
    if (const std::string problem = SetField(changed, *field, assignment.substr(eq + 1)); !problem.empty()) {
      edit.Problems.push_back(std::string(field->Name) + " " + problem);
      malformed = true;
      continue;
    }
    // This refusal and the header refusal below do not set malformed, so input that is well formed
    // but not allowed gives Refused. The loop goes on, so every assignment is reported in one
    // pass.
    if (!IsInDataSetOf(*field, stored.Kind)) {
      edit.Problems.push_back(std::string(field->Name) + " is not stored in " + KindModel(stored.Kind) +
                              " data-set files (only the KV 73000 has an adjustable output range)");
      continue;
    }
    if (IsHeaderField(*field) && !force) {
      edit.Problems.push_back(std::string(field->Name) +
                              " is part of the file's identity, which decides the device the file is for "
                              "(--force changes it anyway)");
      continue;
    }
    // Set only after force has allowed the header field, so a header change always comes with
    // force.
    headerChanged = headerChanged || IsHeaderField(*field);
    edit.Params = changed;
  }
  if (!edit.Problems.empty()) {
    // One malformed assignment makes the status Malformed, even when the others were only refused.
    edit.Status = malformed ? EditStatus::Malformed : EditStatus::Refused;
    return edit;
  }

  // Refuse what the change makes invalid; problems the file already had are not the user's doing.
  const std::vector<SettingsProblem> before = CheckSettings(stored.Params, stored.Kind);
  // Example: a range problem the stored file already had and still has is skipped; only problems
  // that appear after the edit are listed.
  for (const SettingsProblem& p : CheckSettings(edit.Params, stored.Kind))
    if (std::none_of(before.begin(), before.end(), [&](const SettingsProblem& b) { return SameProblem(p, b); }))
      edit.Problems.push_back(p.Field + ": " + p.Message);
  if (!edit.Problems.empty() && !force) {
    edit.Status = EditStatus::Refused;
    return edit;
  }
  // Reached with problems only under force, which turns them into warnings.
  edit.Warnings = std::move(edit.Problems);
  edit.Problems.clear();
  // The read-back problem is only a warning, since a changed header implies force was given.
  if (headerChanged)
    if (const std::string problem = ReadBackProblem(edit.Params, stored.Kind); !problem.empty())
      edit.Warnings.push_back(problem);
  return edit;
}

} // namespace parmix
