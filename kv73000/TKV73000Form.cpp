/*
 * Builds the universal transmitter's configuration window on the ConfigurationWindow shell and
 * sends every user edit through editor_, which works on the shell's state_.DevParams and its
 * change flags. The constructor creates the controls at fixed positions, connects their signals,
 * attaches help pages, creates the device-comparison command and finally opens the editor. Each
 * edit handler passes one value to editor_ and then calls ShowView. ShowView reads a fresh
 * UniversalView and pushes its lists, numbers, texts, visibility flags and pictures back into
 * every control. The characteristic table, teach-in, diagnosis and simulation windows receive
 * state_ or its record, and their handlers redraw the window once they return.
 */
#include "TKV73000Form.h"

#include "AppState.h"
#include "DeviceWindowHost.h"
#include "FormControls.h"
#include "HelpSystem.h"
#include "PictureWidgets.h"
#include "TFormDiag.h"
#include "TKennlinieForm.h"
#include "TSimulationForm.h"
#include "TTeachInForm.h"
#include "TextFormat.h"
#include "compare/TakeDeviceValue.h"

#include "i18n/Strings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace parmix {
namespace {

// The kind is passed to the shell, the comparison command and the diagnosis and simulation
// windows, so all of them treat this window's record as a universal transmitter.
constexpr DeviceKind kKind = DeviceKind::Universal;
namespace k = rs::kv73000;

// Listed in the order of ConfigurationTexts' members, because aggregate initialization is
// positional: swapping two entries moves a text to another menu entry or question.
const ConfigurationTexts kTexts{
    k::rsdatei, k::rsoeffnen, k::rsspeichern, k::rsspeichernunter, k::rsexportalspdf, k::rsdrucken, k::rszurueck,
    k::rsgeraet, k::rsausdemgeraetladen, k::rsimgeraetspeichern, k::rsdiagnose, k::rssimulation,
    k::rseinstellungen, k::rsdeutsch, k::rsenglish,
    k::rshilfe, k::rshilfethemen, k::rszurwebsite, k::rsueberparmix,
    k::rsdateioeffnen, k::rsdatensatzspeichern, k::rsmessstellennummer,
    k::rsmoechtensieihredaten, k::rsmoechtensiediedatenz,
    k::rsgertedatenlesen, k::rseinstellungenindasge, k::rsdiedipschalt};

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

TKV73000Form::TKV73000Form(DeviceWindowHost& host, QWidget* parent)
    : ConfigurationWindow(host, kKind, kTexts, QStringLiteral("KV73000Form"), parent),
      editor_(state_.DevParams, state_.DataChanged, state_.DeviceChanged, EditorSettingsOf(state_))
{
  // Controls come first: ConnectHandlers and SetHelpKeywords use the pointers that CreateControls
  // fills, including the shell's EditMessStelle and buttons created inside it.
  CreateControls();
  ConnectHandlers();
  SetHelpKeywords();
  // The comparison command calls this lambda to take device values into the record.
  // TakeAllDeviceValues applies the listed differences through editor_, the view is redrawn, and
  // the fields that could not be taken are returned to the command.
  compare_ = new DeviceCompareCommand(*this, state_, kKind, [this](const TDeviceParams& device, const auto& differences) {
    std::vector<const RecordField*> notTaken = TakeAllDeviceValues(editor_, device, differences);
    ShowView();
    return notTaken;
  });
  // Runs after compare_ is assigned, because UpdateControlCaptions dereferences compare_ without a
  // check and the shell may call it from here on.
  Open(editor_);
}

TKV73000Form::~TKV73000Form() = default;

void TKV73000Form::CreateControls()
{
  // Every control is a child of the shell's client area and gets a fixed position and size through
  // Place.
  QWidget* c = Client();
  CreateHeading();

  Label2 = Place(new QLabel(c), 20, 68, 98, 17);
  SensorComboBox = Place(new QComboBox(c), 120, 64, 260, 23);
  SensorComboBox->setMaxVisibleItems(16);
  TabelleBitBtn = Place(new QToolButton(c), 384, 63, 32, 25);
  TabelleBitBtn->setText(QStringLiteral("\u2026"));
  // Placed on the same spot as TabelleBitBtn; ShowView shows or hides each of the two buttons by
  // its own view flag.
  TeachInBitBtn = Place(new QToolButton(c), 384, 63, 32, 25);
  TeachInBitBtn->setText(QStringLiteral("T"));
  Label3 = Place(new QLabel(c), 20, 89, 98, 46); // room for three lines ("Compensation de soudure froide:")
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  KompensationComboBox = Place(new QComboBox(c), 120, 100, 260, 23);

  Label4 = Place(new QLabel(c), 20, 144, 110, 17);
  AnfangFloatSpinEdit = Place(NumberField(c, 1, 1.0), 133, 140, 90, 23);
  Label139 = Place(new QLabel(c), 229, 144, 38, 17);
  Label137 = Place(new QLabel(c), 268, 144, 20, 17);
  EndFloatSpinEdit = Place(NumberField(c, 1, 1.0), 288, 140, 90, 23);
  Label138 = Place(new QLabel(c), 384, 144, 40, 17);

  Label142 = Place(new QLabel(c), 20, 168, 264, 28);
  Label142->setWordWrap(true);
  Label142->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditOfs2Wire = Place(new QLineEdit(c), 288, 171, 90, 23);
  AcceptDecimals(EditOfs2Wire);
  Label144 = Place(new QLabel(c), 384, 174, 40, 17);
  Label143 = Place(new QLabel(c), 20, 191, 264, 28);
  Label143->setWordWrap(true);
  Label143->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditManTemp = Place(new QLineEdit(c), 288, 194, 90, 23);
  AcceptDecimals(EditManTemp);
  Label145 = Place(new QLabel(c), 384, 197, 40, 17);
  // The input-span message sits under the measuring range; SaveBlockedText prefers it over
  // SpanError1 whenever it is shown.
  SpanError = Place(ErrorLabel(c), 140, 220, 280, 17);
  SpanError->setAlignment(Qt::AlignCenter);

  Image1 = Place(new DeviceImageWidget(c), 44, 242, 125, 140);
  ImageAnschaltung = Place(new WiringImageWidget(c), 216, 240, 196, 141);

  // A sunken vertical line at x 430 that divides the input controls on the left from the output
  // controls, which start at x 440.
  Bevel1 = Place(new QFrame(c), 430, 52, 2, 412);
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  Label7 = Place(new QLabel(c), 440, 68, 106, 17);
  AusgangComboBox = Place(new QComboBox(c), 548, 63, 197, 23);
  AusgangComboBox->setMaxVisibleItems(10);
  Label8 = Place(new QLabel(c), 440, 104, 106, 17);
  KennlinieComboBox = Place(new QComboBox(c), 548, 99, 197, 23);
  Label9 = Place(new QLabel(c), 440, 144, 106, 17);
  Label9->setWordWrap(true);
  OutAnfangFloatSpinEdit = Place(NumberField(c, 3, 0.1), 548, 140, 70, 23);
  Label141 = Place(new QLabel(c), 624, 144, 28, 17);
  OutEndFloatSpinEdit = Place(NumberField(c, 3, 0.1), 652, 140, 70, 23);
  Label11 = Place(new QLabel(c), 727, 144, 30, 17);
  // SpanError1 is only 11 px high, so its font is reduced to a 10 px pixel size to fit.
  SpanError1 = Place(ErrorLabel(c), 548, 163, 200, 11);
  QFont small = SpanError1->font();
  small.setPixelSize(10);
  SpanError1->setFont(small);
  Label10 = Place(new QLabel(c), 440, 179, 106, 17);
  FehlerComboBox = Place(new QComboBox(c), 548, 173, 197, 23);

  DiagrammImage = Place(new DiagramImageWidget(c), 448, 200, 301, 173);
  ValueLabel = Place(new QLabel(c), 440, 376, 317, 16);
  ValueLabel->setAlignment(Qt::AlignCenter);
  PCLabel = Place(new QLabel(c), 440, 396, 317, 16);
  PCLabel->setAlignment(Qt::AlignCenter);
  // The switch names S1 and S2 are fixed texts and are not translated.
  Label5 = Place(new QLabel(QStringLiteral("S1"), c), 456, 428, 16, 17);
  ImageDipS1 = Place(new DipImageWidget(c), 476, 416, 116, 40);
  Label6 = Place(new QLabel(QStringLiteral("S2"), c), 600, 428, 16, 17);
  ImageDipS2 = Place(new DipImageWidget(c), 620, 416, 116, 40);
  // SetHelpKeywords later refers to LoadButton, SaveButton, GetButton and PutButton, so this call
  // has to run in the constructor before it.
  CreateButtons();
  // The tab order covers only this window's own inputs: first the input column from sensor to
  // manual temperature, then the output column down to the error mode.
  OrderTabs({SensorComboBox, TabelleBitBtn, TeachInBitBtn, KompensationComboBox, AnfangFloatSpinEdit, EndFloatSpinEdit,
             EditOfs2Wire, EditManTemp, AusgangComboBox, KennlinieComboBox, OutAnfangFloatSpinEdit,
             OutEndFloatSpinEdit, FehlerComboBox});
}

void TKV73000Form::ConnectHandlers()
{
  // Unlike the line edits' textEdited, currentIndexChanged and valueChanged also fire when code
  // sets the value. Whether a redraw in ShowView re-enters a handler therefore depends on what the
  // Apply helpers do with these controls.
  connect(SensorComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::SensorComboBoxChange);
  connect(KompensationComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::KompensationComboBoxChange);
  connect(AnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TKV73000Form::AnfangFloatSpinEditChange);
  connect(EndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TKV73000Form::EndFloatSpinEditChange);
  // textEdited fires only for the user's typing and not for setText, so ShowView rewriting the
  // text does not feed back into the editor. Both line edits share one handler, which tells them
  // apart by the pointer passed in.
  connect(EditOfs2Wire, &QLineEdit::textEdited, this, [this] { EditOfs2WireChange(EditOfs2Wire); });
  connect(EditManTemp, &QLineEdit::textEdited, this, [this] { EditOfs2WireChange(EditManTemp); });
  connect(EditMessStelle, &QLineEdit::textEdited, this, &TKV73000Form::EditMessStelleChange);
  connect(AusgangComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::AusgangRadioGroupClick);
  connect(KennlinieComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::KennlinieRadioGroupClick);
  connect(FehlerComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::FehlerRadioGroupClick);
  // Both output-range fields share one handler, which is told by the pointer which field changed.
  connect(OutAnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, [this] { OutAnfangFloatSpinEditChange(OutAnfangFloatSpinEdit); });
  connect(OutEndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, [this] { OutAnfangFloatSpinEditChange(OutEndFloatSpinEdit); });
  connect(TeachInBitBtn, &QToolButton::clicked, this, &TKV73000Form::TeachInBitBtnClick);
  connect(TabelleBitBtn, &QToolButton::clicked, this, &TKV73000Form::TabelleBitBtnClick);
  // Hovering over the diagram reports pixel coordinates, which ValueLabel turns into a value;
  // leaving the diagram clears the label.
  connect(DiagrammImage, &DiagramImageWidget::pixelHovered, this, &TKV73000Form::DiagrammImageMouseMove);
  connect(DiagrammImage, &DiagramImageWidget::left, this, &TKV73000Form::DiagrammImageMouseLeave);
  connect(Image1, &DeviceImageWidget::pixelHovered, this, &TKV73000Form::Image1MouseMove);
  connect(Image1, &DeviceImageWidget::left, this, &TKV73000Form::Image1MouseLeave);
}

void TKV73000Form::SetHelpKeywords()
{
  // Each keyword is a page path under HTML/kv73000/; for example SensorComboBox gets
  // "HTML/kv73000/sensortype.html".
  const auto help = [](QWidget* widget, const char* page) {
    SetHelpKeyword(widget, QStringLiteral("HTML/kv73000/") + QLatin1String(page));
  };
  help(this, "index.html");
  help(EditMessStelle, "point-of-measurement.html");
  help(SensorComboBox, "sensortype.html");
  help(KompensationComboBox, "compensation.html");
  help(AnfangFloatSpinEdit, "begin-of-measuring-range.html");
  help(EndFloatSpinEdit, "end-of-measuring-range.html");
  help(EditOfs2Wire, "cable-resistance-2-wire.html");
  help(EditManTemp, "manual-cold-junction-temp.html");
  // Both terminal pictures, the device image and the wiring image, lead to the same page.
  help(Image1, "terminal-ports.html");
  help(ImageAnschaltung, "terminal-ports.html");
  help(LoadButton, "file-open.html");
  help(SaveButton, "file-save.html");
  help(GetButton, "load-from-device.html");
  help(PutButton, "save-into-device.html");
  help(AusgangComboBox, "output.html");
  help(KennlinieComboBox, "characteristic.html");
  help(OutAnfangFloatSpinEdit, "begin-of-output-range.html");
  help(OutEndFloatSpinEdit, "end-of-output-range.html");
  help(FehlerComboBox, "output-on-error.html");
  help(DiagrammImage, "transfer-function.html");
  help(ImageDipS1, "dip-switches.html");
  help(ImageDipS2, "dip-switches.html");
  help(TabelleBitBtn, "editable-characteristic.html");
}

// ---- Edits --------------------------------------------------------------------------------------

void TKV73000Form::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
// currentIndex is -1 when the list has no current item, and the editor receives that value
// unchanged.
void TKV73000Form::KompensationComboBoxChange() { editor_.SelectConnection(KompensationComboBox->currentIndex()); ShowView(); }
// The spin box's double is narrowed to the float that the editor stores.
void TKV73000Form::AnfangFloatSpinEditChange() { editor_.SetRangeBegin(static_cast<float>(AnfangFloatSpinEdit->value())); ShowView(); }
void TKV73000Form::EndFloatSpinEditChange() { editor_.SetRangeEnd(static_cast<float>(EndFloatSpinEdit->value())); ShowView(); }

void TKV73000Form::EditOfs2WireChange(QLineEdit* edit)
{
  // The raw text is passed as typed, so parsing and the decimal separator are left to the editor.
  // Any edit other than EditManTemp counts as the cable resistance.
  edit == EditManTemp ? editor_.SetManTemp(EditManTemp->text().toStdString()) : editor_.SetOfs2Wire(EditOfs2Wire->text().toStdString());
  ShowView();
}

// The tag is sent on every keystroke, just like the other line edits.
void TKV73000Form::EditMessStelleChange() { editor_.SetTag(EditMessStelle->text().toStdString()); ShowView(); }
void TKV73000Form::AusgangRadioGroupClick() { editor_.SetOutput(AusgangComboBox->currentIndex()); ShowView(); }
void TKV73000Form::KennlinieRadioGroupClick() { editor_.SetCharacteristic(KennlinieComboBox->currentIndex()); ShowView(); }
void TKV73000Form::FehlerRadioGroupClick() { editor_.SetErrorMode(FehlerComboBox->currentIndex()); ShowView(); }

void TKV73000Form::OutAnfangFloatSpinEditChange(QDoubleSpinBox* field)
{
  // Any field other than OutEndFloatSpinEdit is treated as the begin of the output range.
  field == OutEndFloatSpinEdit ? editor_.SetOutputEnd(static_cast<float>(field->value())) : editor_.SetOutputBegin(static_cast<float>(field->value()));
  ShowView();
}

// The teach-in window stores a saved range in the record; showing the record again shows it.
void TKV73000Form::TeachInBitBtnClick()
{
  // isHidden reflects ShowView's last TeachInButtonVisible, whether or not the window itself is
  // shown yet.
  ShowTeachIn(state_, SensorComboBox->currentText(), !TeachInBitBtn->isHidden(), this); // offered for the sensor
  ShowData();
}

void TKV73000Form::TabelleBitBtnClick()
{
  // A copy of the record is taken before the dialog. CharacteristicStored is called only when the
  // dialog was accepted and the record differs from this copy, so Cancel or an unchanged OK never
  // reaches the editor.
  const TDeviceParams before = state_.DevParams;
  // The dialog edits state_.DevParams in place and uses the editor's unit and decimal separator
  // for its texts.
  TKennlinieForm form(state_.DevParams, editor_.Settings().Unit, editor_.Settings().DecimalSeparator, this);
  if (form.exec() == QDialog::Accepted && !(state_.DevParams == before))
    editor_.CharacteristicStored();
  ShowView(); // the wiring follows the characteristic's input signal
  UpdateTitle();
}

// ---- Live windows -------------------------------------------------------------------------------

void TKV73000Form::MenuDeviceDiagClick()
{
  ShowDiagnosis(state_, kKind, this);
  ShowView(); // the banner follows what the live window saw
}

void TKV73000Form::MenuItem13Click()
{
  ShowSimulation(state_, kKind, this);
  ShowView(); // the banner follows what the live window saw
}

// ---- Pictures -----------------------------------------------------------------------------------

void TKV73000Form::DiagrammImageMouseMove(int x, int y) { ValueLabel->setText(Q(editor_.ValueLabelText(x, y))); }
void TKV73000Form::DiagrammImageMouseLeave() { ValueLabel->clear(); }

// The hint text depends only on the position in the device picture, not on the record.
void TKV73000Form::Image1MouseMove(int x, int y) { ShowTerminalHint(*Image1, x, y, Q(TerminalHintAt(x, y))); }
void TKV73000Form::Image1MouseLeave() { HideTerminalHint(*Image1); }

// ---- Showing ------------------------------------------------------------------------------------

QString TKV73000Form::SaveBlockedText() const
{
  // isVisibleTo(this) makes the answer independent of whether the window itself is shown. When the
  // input span error is not shown, the output span error's text is returned, even if that label is
  // hidden or empty.
  return SpanError->isVisibleTo(this) ? SpanError->text() : SpanError1->text();
}

void TKV73000Form::UpdateControlCaptions()
{
  SetLabel(Label2, QTr(k::rssensortyp));
  Label4->setText(QTr(k::rsmessbereich));
  Label137->setText(QTr(k::rsbis));
  Label141->setText(QTr(k::rsbis));
  Label142->setText(QTr(k::rsofs2wire));
  // The unit Ohm is the same in every language and is not translated.
  Label144->setText(QStringLiteral("Ohm"));
  Label143->setText(QTr(k::rsmantemp));
  Label7->setText(QTr(k::rsausgang));
  Label8->setText(QTr(k::rskennlinie));
  Label10->setText(QTr(k::rsbeifehler));
  PCLabel->setText(QTr(k::rsdieseeinstel));
  Label9->setText(QTr(k::rsausgangsbere)); // the protocol's word for the output range, translated
  TabelleBitBtn->setToolTip(QTr(k::rseingebbareke));
  TeachInBitBtn->setToolTip(QTr(k::rsteachinfunkt));
  // compare_ has no null check, so this method must not run before the constructor assigns
  // compare_.
  compare_->UpdateCaption();
}

void TKV73000Form::ShowView()
{
  // The view is taken once and applied field by field, so all controls show the same state of the
  // editor.
  const UniversalView v = editor_.View();
  ShowShellView({v.Title, v.Heading, v.DipModeText, v.Tag, v.SaveAllowed, true});

  ApplyList(SensorComboBox, v.Sensors);
  WidenPopup(SensorComboBox);
  // The tooltip repeats the current entry, so a long sensor name that is cut off in the 260 px box
  // can still be read.
  SensorComboBox->setToolTip(SensorComboBox->currentText());
  // Limited by both counts: with 12 entries and 10 hints, entries 10 and 11 get no hint from this
  // loop.
  for (int i = 0; i < SensorComboBox->count() && i < static_cast<int>(v.SensorHints.size()); ++i)
    SensorComboBox->setItemData(i, Q(v.SensorHints[static_cast<std::size_t>(i)]), Qt::ToolTipRole); // the hint in the open list
  TabelleBitBtn->setVisible(v.TableButtonVisible);
  TeachInBitBtn->setVisible(v.TeachInButtonVisible);
  Label3->setText(Q(v.ConnectionLabel));
  ApplyList(KompensationComboBox, v.Connections);

  ApplyNumber(AnfangFloatSpinEdit, v.RangeBegin);
  ApplyNumber(EndFloatSpinEdit, v.RangeEnd);
  // The begin and end of the range share one unit.
  Label139->setText(Q(v.RangeUnit));
  Label138->setText(Q(v.RangeUnit));
  SpanError->setText(Q(v.SpanErrorText));
  SpanError->setVisible(v.SpanErrorVisible);

  // Each optional input is shown or hidden together with its caption and unit label.
  for (QWidget* w : {static_cast<QWidget*>(Label142), static_cast<QWidget*>(EditOfs2Wire), static_cast<QWidget*>(Label144)})
    w->setVisible(v.Ofs2WireVisible);
  for (QWidget* w : {static_cast<QWidget*>(Label143), static_cast<QWidget*>(EditManTemp), static_cast<QWidget*>(Label145)})
    w->setVisible(v.ManTempVisible);
  ApplyText(EditOfs2Wire, v.Ofs2WireText);
  ApplyText(EditManTemp, v.ManTempText);
  Label145->setText(Q(v.ManTempUnit));
  ImageAnschaltung->SetPicture(std::string(v.WiringPicture));

  ApplyList(AusgangComboBox, v.Outputs);
  ApplyList(KennlinieComboBox, v.Characteristics);
  ApplyList(FehlerComboBox, v.ErrorModes);
  // The whole output range, with its caption, both fields, "to" and unit, is shown or hidden as a
  // group.
  for (QWidget* w : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(OutAnfangFloatSpinEdit),
                     static_cast<QWidget*>(Label141), static_cast<QWidget*>(OutEndFloatSpinEdit), static_cast<QWidget*>(Label11)})
    w->setVisible(v.OutRangeVisible);
  ApplyNumber(OutAnfangFloatSpinEdit, v.OutBegin);
  ApplyNumber(OutEndFloatSpinEdit, v.OutEnd);
  Label11->setText(Q(v.OutUnit));
  SpanError1->setText(Q(v.SpanError1Text));
  SpanError1->setVisible(v.SpanError1Visible);

  // The first block goes to switch S1 and the second to S2.
  ImageDipS1->SetBlock(v.DipBlocks[0]);
  ImageDipS2->SetBlock(v.DipBlocks[1]);
  PCLabel->setVisible(v.PCLabelVisible);
  // The diagram is redrawn last, after the controls above have been updated.
  DiagrammImage->SetDiagram(v.Diagram);
}

} // namespace parmix
