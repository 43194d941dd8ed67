// The least a "show FILE" process can do with Qt: a QCoreApplication, the core's reader and one line
// per stored field. parmix_cli_bench times parmix-cli show against it.
#include "RecordFields.h"
#include "dataset/StoredDataSet.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <variant>

using namespace parmix;

namespace {

std::string ValueText(const FieldValue& value)
{
  if (const auto* number = std::get_if<long long>(&value))
    return std::to_string(*number);
  if (const auto* single = std::get_if<float>(&value))
    return SingleText(*single);
  if (const auto* text = std::get_if<std::string>(&value))
    return *text;
  std::string points;
  for (const TKlPunkt& p : std::get<std::vector<TKlPunkt>>(value))
    points += (points.empty() ? "" : ",") + std::to_string(p.X) + ":" + SingleText(p.Y);
  return points;
}

} // namespace

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: parmix_show_anchor FILE.dat\n");
    return 2;
  }
  const StoredDataSet stored = ReadStoredDataSet(argv[1]);
  if (stored.Status != DataSetStatus::Ok) {
    std::fprintf(stderr, "%s: not a data set\n", argv[1]);
    return 1;
  }
  for (const RecordField& field : AllRecordFields())
    if (IsInDataSetOf(field, stored.Kind))
      std::printf("%.*s: %s\n", static_cast<int>(field.Name.size()), field.Name.data(),
                  ValueText(GetField(stored.Params, field)).c_str());
  return 0;
}
