// parmix_protocol_bench [PAIRS]: the configuration protocol as PDF, each figure printed beside its
// goal (never judged): the size of a one-page and a two-page protocol, writing each in this process,
// and parmix-cli protocol as a whole process against parmix_protocol_anchor, a minimal QPdfWriter
// program writing one page of text (paired runs), the painting program parmix-cli-protocol alone
// against the same, and two pages against one.
#include "ProcessTiming.h"
#include "ProtocolContent.h"
#include "ProtocolPdf.h"
#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using parmix::DeviceKind;
using parmix::TDeviceParams;

TDeviceParams OnePage()
{
  TDeviceParams p = parmix::DefaultParams(DeviceKind::Universal);
  p.MessStelle.assign("TT-101");
  p.SerialNo = 4711;
  p.Firmware = 0x0213;
  return p;
}

// The editable characteristic with 21 points: a second page.
TDeviceParams TwoPages()
{
  TDeviceParams p = OnePage();
  p.Sensor = 30;
  p.KlSignal = 1;
  std::memcpy(p.KlText.data(), "Kessel 3", 8);
  for (int i = 0; i < parmix::kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {i * 10, 1.0F + static_cast<float>(i) * 0.4F};
  p.MbEnde = 200;
  return p;
}

// The median time of writing the protocol in this process, and the file's size.
void InProcess(const char* what, const TDeviceParams& record, const QString& path, double goalKb)
{
  parmix::ProtocolSettings settings;
  settings.Date = parmix::Today();
  const parmix::ProtocolContent content = parmix::BuildProtocolContent(record, DeviceKind::Universal, settings);
  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    parmix::WriteProtocolPdf(path, content);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double kb = static_cast<double>(QFileInfo(path).size()) / 1024.0;
  if (goalKb > 0)
    std::printf("%s: %.1f KB (goal at most %.0f KB), written in %.1f ms in one process\n", what, kb, goalKb,
                parmix::bench::Median(ms));
  else
    std::printf("%s: %.1f KB, written in %.1f ms in one process\n", what, kb, parmix::bench::Median(ms));
}

} // namespace

int main(int argc, char* argv[])
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);
  parmix::AppLocalizer().SetLanguage("de");
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  QTemporaryDir dir;
  const auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
  parmix::WriteDataSet(file("one.dat"), OnePage(), DeviceKind::Universal);
  parmix::WriteDataSet(file("two.dat"), TwoPages(), DeviceKind::Universal);

  InProcess("one-page protocol", OnePage(), dir.filePath("one.pdf"), 40);
  InProcess("two-page protocol", TwoPages(), dir.filePath("two.pdf"), 0);

  parmix::bench::Paired("parmix-cli protocol (one page) / minimal QPdfWriter program (one page of text)",
                        {PARMIX_CLI, "protocol", file("one.dat"), "-o", file("cli.pdf"), "--lang", "de"},
                        {PARMIX_PROTOCOL_ANCHOR, file("anchor.pdf")}, pairs, 1.2);
  // The painting program alone, without parmix-cli starting it: what the second process costs.
  parmix::bench::Paired("parmix-cli-protocol alone (one page) / minimal QPdfWriter program",
                        {PARMIX_CLI_PROTOCOL, "protocol", file("one.dat"), "-o", file("direct.pdf"), "--lang", "de"},
                        {PARMIX_PROTOCOL_ANCHOR, file("anchor.pdf")}, pairs, 1.2);
  parmix::bench::Paired("parmix-cli protocol, two pages / one page",
                        {PARMIX_CLI, "protocol", file("two.dat"), "-o", file("cli2.pdf"), "--lang", "de"},
                        {PARMIX_CLI, "protocol", file("one.dat"), "-o", file("cli1.pdf"), "--lang", "de"}, pairs, 1.15);
  return 0;
}
