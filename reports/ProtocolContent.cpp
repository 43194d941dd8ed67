/*
 * Assembles everything a protocol prints for one device record, apart from where it goes on the
 * page. BuildProtocolContent runs a copy of the record through its kind's editor, so that rows, PC
 * note, DIP blocks, diagram and wiring match that window. It then adds the kind's headings, the
 * date, the footer, the provenance lines and the PDF info fields. A universal device whose
 * selected sensor entry has code 30 also gets the characteristic page, built from the stored
 * points. MakeVisible runs last, once every text is in place.
 */
#include "ProtocolContent.h"

#include "Helpers.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "reports/PrintedText.h"
#include "kv73000/UniversalEditor.h"
#include "ptc/PtTcEditor.h"
#include "ptc/PtTcKind.h"

#include <cmath>
#include <cstdio>

namespace parmix {
namespace {

// The protocol's own texts exist in each device unit under the same names.
struct PageStrings {
  ResourceString Konfigurationsprotok, Version, Dieseeinstel, Dipschalter, Datumsignatur;
};

// Any kind other than Pt and Thermocouple, Universal included, gets the kv73000 strings.
const PageStrings& PageStringsOf(DeviceKind kind)
{
#define PARMIX_PAGE_STRINGS(unit)                                                                         \
  PageStrings{rs::unit::rskonfigurationsprotok, rs::unit::rsversion, rs::unit::rsdieseeinstel,            \
              rs::unit::rsdipschalter, rs::unit::rsdatumsignatur}
  // These are built once, on the first call, and returned by reference.
  static const PageStrings universal = PARMIX_PAGE_STRINGS(kv73000);
  static const PageStrings pt = PARMIX_PAGE_STRINGS(kv73200);
  static const PageStrings tc = PARMIX_PAGE_STRINGS(kv73800);
#undef PARMIX_PAGE_STRINGS
  switch (kind) {
  case DeviceKind::Pt: return pt;
  case DeviceKind::Thermocouple: return tc;
  case DeviceKind::Universal: break;
  }
  return universal;
}

// A stored point without data has a Y above 1.0e36 (the characteristic table's empty row).
bool IsPoint(const TKlPunkt& point) { return std::isfinite(point.Y) && point.Y <= 1.0e36F; }

// KlText as stored: 16 characters up to the first NUL, blanks kept (control characters show as
// U+FFFD, as on the whole page).
std::string KlTextAsStored(const TDeviceParams& p)
{
  // KlText need not end in NUL. When it has none, find gives npos, and substr keeps the whole
  // array.
  const std::string_view bytes(p.KlText.data(), p.KlText.size());
  return StoredTextCutSafe(bytes.substr(0, bytes.find('\0')));
}

CharacteristicPageContent CharacteristicPageOf(const TDeviceParams& p, const ProtocolSettings& settings,
                                               const std::string& date)
{
  namespace k = rs::kv73000;
  // A positive KlSignal means millivolts, and anything else means ohms. This also picks the
  // decimals below: three for mV, one for ohm.
  const bool millivolt = p.KlSignal > 0;
  CharacteristicPageContent page;
  page.Title = Tr(k::rseingebbareke);
  // The empty rows make the blank lines between the groups of the table.
  page.Rows = {
      {Tr(k::rsmessstellennummer), ProtocolTagText(p), {}},
      {Tr(rs::protocol::rsdatum), date, {}}, // the device unit's French catalog leaves "Datum" untranslated
      {},
      {Tr(k::rssensortext), KlTextAsStored(p), {}},
      {Tr(k::rseingangssign), millivolt ? "mV" : "Ohm", {}},
      {},
      {Tr(k::rskennlinie), Tr(millivolt ? k::rseingangswert2 : k::rseingangswert),
       Tr(k::rstemperaturc) + " [" + std::string(TempUnitText(settings.Unit)) + "]"},
  };
  for (const TKlPunkt& point : p.KlPunkte) {
    // A point without data still takes a row, left blank, so the rows keep the device table's
    // positions.
    if (!IsPoint(point)) {
      page.Rows.push_back({});
      continue;
    }
    // The temperatures in the unit of the first page, as whole degrees like the device's table.
    const double temperature = settings.Unit == TempUnit::Fahrenheit ? point.X * 9.0 / 5.0 + 32.0 : point.X;
    // std::lround rounds halves away from zero, so 37.5 prints as 38 and -0.5 as -1.
    page.Rows.push_back({{}, FixedText(point.Y, millivolt ? 3 : 1, settings.DecimalSeparator),
                         std::to_string(std::lround(temperature))});
  }
  return page;
}

// Holds what ShowInEditor reads back from the editor's view. Shown is the record as the editor
// left it.
struct EditorResult {
  TDeviceParams Shown;
  std::string Subject;
  std::string PcNote;
  std::array<DipBlock, 2> DipBlocks{};
  DiagramGeometry Diagram;
  std::string WiringPicture;
  bool Characteristic = false;
};

// What the kind's window shows for the record: its editor on a copy, as after loading the record.
EditorResult ShowInEditor(const TDeviceParams& params, DeviceKind kind, const ProtocolSettings& settings)
{
  EditorResult r;
  // The editor works on this copy, so the caller's params stay as they were.
  r.Shown = params;
  bool dataChanged = settings.DataChanged;
  bool deviceChanged = false;
  DeviceEditorSettings editorSettings;
  editorSettings.Language = settings.Language;
  editorSettings.Unit = settings.Unit;
  editorSettings.DecimalSeparator = settings.DecimalSeparator;
  editorSettings.FileName = settings.FileName;
  editorSettings.CompanyText = settings.CompanyText;
  // Pt and thermocouple kinds take this path, which never sets a PC note or the characteristic
  // flag.
  if (const PtTcKind* ptTc = PtTcKindOf(kind)) {
    PtTcEditor editor(*ptTc, r.Shown, dataChanged, deviceChanged, editorSettings);
    editor.ShowData();
    const PtTcView view = editor.View();
    r.Subject = view.Title;
    r.DipBlocks = view.DipBlocks;
    r.Diagram = view.Diagram;
    r.WiringPicture = std::string(view.WiringPicture);
    return r;
  }
  UniversalEditor editor(r.Shown, dataChanged, deviceChanged, editorSettings);
  editor.ShowData();
  const UniversalView view = editor.View();
  r.Subject = view.Title;
  if (view.PCLabelVisible)
    r.PcNote = Tr(PageStringsOf(kind).Dieseeinstel);
  r.DipBlocks = view.DipBlocks;
  r.Diagram = view.Diagram;
  r.WiringPicture = std::string(view.WiringPicture);
  const TSensorEntry* entry = editor.SelectedEntry();
  // With no selected entry, there is no characteristic page.
  r.Characteristic = entry != nullptr && entry->Code == 30;
  return r;
}

// Where the configuration came from, its mode, and when and by what the protocol was made.
std::vector<std::string> ProvenanceOf(const TDeviceParams& shown, const ProtocolSettings& settings,
                                      const std::string& creator)
{
  namespace t = rs::protocol;
  std::string source;
  switch (settings.Origin.From) {
  case ConfigurationOrigin::Source::Device: {
    char serial[16];
    // The serial is printed as eight digits with leading zeros, so 4711 becomes 00004711. The
    // 16-byte buffer holds every 32-bit unsigned value.
    std::snprintf(serial, sizeof serial, "%08u", static_cast<unsigned>(settings.Origin.SerialNo));
    source = FormatText(Tr(t::rsausdemgeraet), {serial, DateTimeText(settings.Origin.ReadAt)});
    break;
  }
  case ConfigurationOrigin::Source::File: source = FormatText(Tr(t::rsausderdatei), {settings.Origin.FileName}); break;
  case ConfigurationOrigin::Source::Record: source = Tr(t::rsneuerstellt); break;
  }
  std::vector<std::string> lines{source};
  // An entry number is named only for a configuration read from a device, and only when it is not
  // zero.
  if (settings.Origin.From == ConfigurationOrigin::Source::Device && settings.Origin.RecordEntry != 0)
    lines.push_back(FormatText(Tr(rs::verify::rsprotokolleintrag), {std::to_string(settings.Origin.RecordEntry)}));
  // PcMode 0 reads as DIP mode, and any other value as PC mode.
  lines.push_back(Tr(shown.PcMode == 0 ? t::rsmodusdip : t::rsmoduspc));
  lines.push_back(FormatText(Tr(t::rserstelltam), {DateTimeText(settings.Date), creator}));
  return lines;
}

// What a page can print: control characters in stored or typed texts show as U+FFFD.
void MakeVisible(ProtocolContent& c)
{
  for (ProtocolRow& row : c.Rows) {
    row.Label = WithVisibleControls(row.Label);
    row.Value = WithVisibleControls(row.Value);
  }
  // Of the characteristic rows, only Value is cleaned; labels and temperatures stay as built.
  if (c.Characteristic)
    for (CharacteristicPageContent::Row& row : c.Characteristic->Rows)
      row.Value = WithVisibleControls(row.Value);
  c.Footer = WithVisibleControls(c.Footer);
  for (std::string& line : c.Provenance)
    line = WithVisibleControls(line);
  // Of the info fields, only Title and Subject are cleaned.
  c.Info.Title = WithVisibleControls(c.Info.Title);
  c.Info.Subject = WithVisibleControls(c.Info.Subject);
}

} // namespace

std::string ProtocolDateText(const ProtocolDate& date) { return DateText(date); }

ProtocolDate Today() { return LocalNow(); }

std::string PageNumberText(const ProtocolContent& content, std::size_t page, std::size_t pages)
{
  // FormatText fills the pattern with the page number and the page count, both counted from 1.
  return FormatText(content.PageNumberPattern, {std::to_string(page), std::to_string(pages)});
}

std::string ProtocolFooter(const std::string& companyText, const std::string& companyContacts)
{
  // Without a company text there is no footer at all, whatever the contacts hold, and the layouts
  // then draw no footer rule.
  if (companyText.empty())
    return {};
  std::string line = companyText;
  std::size_t start = 0;
  // Up to ten '|'-separated fields follow, with empty ones skipped. Example: "Firm" with "Tel
  // 1||Fax 2" gives "Firm, Tel 1, Fax 2", and a trailing '|' only adds an empty field.
  for (int field = 1; field <= 10 && start <= companyContacts.size(); ++field) {
    const std::size_t end = companyContacts.find('|', start);
    const std::string value = companyContacts.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!value.empty())
      line += ", " + value;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return line;
}

ProtocolContent BuildProtocolContent(const TDeviceParams& record, DeviceKind kind, const ProtocolSettings& settings)
{
  const PageStrings& s = PageStringsOf(kind);
  // Everything below reads shown.Shown, the record after WithIdentityOf and the editor, and never
  // record itself.
  const EditorResult shown = ShowInEditor(WithIdentityOf(record, settings.Origin), kind, settings);

  ProtocolContent c;
  c.Kind = kind;
  c.Title = Tr(s.Konfigurationsprotok);
  ProtocolOptions options;
  options.Language = settings.Language;
  options.Unit = settings.Unit;
  options.DecimalSeparator = settings.DecimalSeparator;
  c.Rows = ProtocolRows(shown.Shown, kind, options);
  c.PcNote = shown.PcNote;
  c.DipCaption = Tr(s.Dipschalter);
  c.DipBlocks = shown.DipBlocks;
  c.Diagram = shown.Diagram;
  c.WiringPicture = shown.WiringPicture;
  c.Date = ProtocolDateText(settings.Date);
  c.SignatureCaption = Tr(s.Datumsignatur);
  c.Footer = ProtocolFooter(settings.CompanyText, settings.CompanyContacts);
  // Only the universal path of ShowInEditor sets Characteristic.
  if (kind == DeviceKind::Universal && shown.Characteristic)
    c.Characteristic = CharacteristicPageOf(shown.Shown, settings, c.Date);

  const std::string tag = ProtocolTagText(shown.Shown);
  // A tag of 29 underscores counts as no tag, and the info title then goes without it.
  const bool hasTag = tag != std::string(29, '_');
  c.Info.Author = "Parmix";
  c.Info.Creator = "Parmix " + Tr(s.Version) + " " + kProtocolProgramVersion;
  c.Info.Title = hasTag ? c.Title + " - " + tag : c.Title;
  c.Info.Subject = shown.Subject;
  // The provenance receives the full Creator string, so its last line names the program and
  // version.
  c.Provenance = ProvenanceOf(shown.Shown, settings, c.Info.Creator);
  c.PageNumberPattern = Tr(rs::protocol::rsseitevon);
  // This runs last, so every text set above is cleaned, the info title built from the tag
  // included.
  MakeVisible(c);
  return c;
}

} // namespace parmix
