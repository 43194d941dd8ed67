/*
 * Builds the configuration window for either transmitter from its PtTcKind and keeps it in step
 * with PtTcEditor. The constructor places the controls at fixed pixel positions, connects their
 * signals, gives each control a help page and then opens the editor on the record. Every edit
 * handler hands one value to the editor and then calls ShowView, which rewrites every control from
 * one View() snapshot, so the controls hold no state of their own. The mouse handlers over the
 * diagram and the device picture only set or clear a read-out label or a hint.
 */
#include "TPtTcForm.h"

#include "AppState.h"
#include "DeviceWindowHost.h"
#include "FormControls.h"
#include "HelpSystem.h"
#include "PictureWidgets.h"
#include "RadioGroup.h"
#include "TFormDiag.h"
#include "TSimulationForm.h"
#include "TextFormat.h"
#include "compare/TakeDeviceValue.h"

#include "i18n/Localizer.h"
#include "ptc/PtTcCaptions.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace parmix {
namespace {

// The shell's texts from the kind's unit.
ConfigurationTexts ShellTextsOf(const PtTcKind& kind)
{
  const PtTcTexts& t = kind.Texts;
  // The texts are handed over by position, so their order must follow the members of
  // ConfigurationTexts; two swapped entries would put a caption on the wrong menu item or
  // question.
  return {t.rsdatei, t.rsoeffnen, t.rsspeichern, t.rsspeichernunter, t.rsexportalspdf, t.rsdrucken, t.rszurueck,
          t.rsgeraet, t.rsausdemgeraetladen, t.rsimgeraetspeichern, t.rsdiagnose, t.rssimulation,
          t.rseinstellungen, t.rsdeutsch, t.rsenglish,
          t.rshilfe, t.rshilfethemen, t.rszurwebsite, t.rsueberparmix,
          t.rsdateioeffnen, t.rsdatensatzspeichern, t.rsmessstellennummer,
          t.rsmoechtensieihredaten, t.rsmoechtensiediedatenz,
          t.rsgertedatenlesen, t.rseinstellungenindasge, t.rsdiedipschalt};
}

template <class W> W* Named(W* widget, const char* name)
{
  // The object name is what SetHelpKeywords looks up with findChild; returning the widget lets the
  // call nest inside Place.
  widget->setObjectName(QLatin1String(name));
  return widget;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

TPtTcForm::TPtTcForm(DeviceWindowHost& host, const PtTcKind& kind, QWidget* parent)
    // "TKV73200Form" -> "KV73200Form", as the window instance is named.
    : ConfigurationWindow(host, kind.Kind, ShellTextsOf(kind), Q(kind.ClassName.substr(1)), parent), kind_(kind),
      editor_(kind, state_.DevParams, state_.DataChanged, state_.DeviceChanged, EditorSettingsOf(state_))
{
  // The order matters: the controls must exist before their signals are connected, and must carry
  // their object names before the help lookup searches for them.
  CreateControls();
  ConnectHandlers();
  SetHelpKeywords();
  Label1->setText(Q(kind.DesignHeading));
  // The comparison's take-over copies the device's differing values into the editor, repaints the
  // window and hands back the fields it could not take.
  compare_ = new DeviceCompareCommand(*this, state_, kind.Kind, [this](const TDeviceParams& device, const auto& differences) {
    std::vector<const RecordField*> notTaken = TakeAllDeviceValues(editor_, device, differences);
    ShowView();
    return notTaken;
  });
  // Open comes last, once the controls, the handlers and compare_ exist; UpdateControlCaptions
  // dereferences compare_ without a null check.
  Open(editor_);
}

TPtTcForm::~TPtTcForm() = default;

void TPtTcForm::CreateControls()
{
  QWidget* c = Client();
  CreateHeading();

  Label2 = Place(Named(new QLabel(c), "Label2"), 20, 68, 98, 17);
  SensorComboBox = Place(Named(new QComboBox(c), "SensorComboBox"), 120, 64, 260, 23);
  // The popup shows at most 16 entries at once and scrolls for the rest.
  SensorComboBox->setMaxVisibleItems(16);
  Label3 = Place(Named(new QLabel(c), "Label3"), 20, 104, 98, 17);
  KompensationComboBox = Place(Named(new QComboBox(c), "KompensationComboBox"), 120, 100, 260, 23);

  Label4 = Place(Named(new QLabel(c), "Label4"), 20, 144, 112, 17);
  AnfangFloatSpinEdit = Place(Named(NumberField(c, 1, 1.0), "AnfangFloatSpinEdit"), 135, 140, 90, 23);
  Label139 = Place(Named(new QLabel(c), "Label139"), 229, 144, 30, 17);
  // Only this label's left edge comes from the kind; every other position in CreateControls is
  // fixed.
  Label137 = Place(Named(new QLabel(c), "Label137"), kind_.BisLabelLeft, 144, 22, 17);
  EndFloatSpinEdit = Place(Named(NumberField(c, 1, 1.0), "EndFloatSpinEdit"), 290, 140, 90, 23);
  Label138 = Place(Named(new QLabel(c), "Label138"), 384, 144, 40, 17);
  // Whatever ShowView writes into SpanError is also what SaveBlockedText returns.
  SpanError = Place(Named(ErrorLabel(c), "SpanError"), 120, 220, 300, 17);
  SpanError->setAlignment(Qt::AlignCenter);

  Image1 = Place(Named(new DeviceImageWidget(c), "Image1"), 44, 242, 125, 140);
  Image1->SetModel(Q(DeviceNames(kind_.Kind).ModelName)); // the front plate names this kind
  ImageAnschaltung = Place(Named(new WiringImageWidget(c), "ImageAnschaltung"), 216, 240, 196, 141);

  Bevel1 = Place(Named(new QFrame(c), "Bevel1"), 430, 52, 2, 412);
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  // Output fills the left column of this area; error mode sits above characteristic in the right
  // column.
  AusgangRadioGroup = Place(Named(new RadioGroup(c), "AusgangRadioGroup"), 444, 60, 164, 157);
  FehlerRadioGroup = Place(Named(new RadioGroup(c), "FehlerRadioGroup"), 620, 60, 125, 76);
  KennlinieRadioGroup = Place(Named(new RadioGroup(c), "KennlinieRadioGroup"), 620, 141, 125, 76);

  // The diagram sits a few pixels higher than its design place so that the read-out line below it
  // does not cover its axis texts.
  DiagrammImage = Place(Named(new DiagramImageWidget(c), "DiagrammImage"), 448, 222, 301, 173);
  ValueLabel = Place(Named(new QLabel(c), "ValueLabel"), 440, 397, 317, 16);
  ValueLabel->setAlignment(Qt::AlignCenter);
  // The S1 and S2 captions are fixed; UpdateControlCaptions does not touch them.
  Label5 = Place(Named(new QLabel(QStringLiteral("S1"), c), "Label5"), 456, 428, 16, 17);
  ImageDipS1 = Place(Named(new DipImageWidget(c), "ImageDipS1"), 476, 416, 116, 40);
  Label6 = Place(Named(new QLabel(QStringLiteral("S2"), c), "Label6"), 600, 428, 16, 17);
  ImageDipS2 = Place(Named(new DipImageWidget(c), "ImageDipS2"), 620, 416, 116, 40);
  CreateButtons();
}

void TPtTcForm::ConnectHandlers()
{
  connect(SensorComboBox, &QComboBox::currentIndexChanged, this, &TPtTcForm::SensorComboBoxChange);
  connect(KompensationComboBox, &QComboBox::currentIndexChanged, this, &TPtTcForm::KompensationComboBoxChange);
  connect(AnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TPtTcForm::AnfangFloatSpinEditChange);
  connect(EndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TPtTcForm::EndFloatSpinEditChange);
  // textEdited, unlike textChanged, is not emitted by setText, so writing the tag back into the
  // field does not loop into SetTag.
  connect(EditMessStelle, &QLineEdit::textEdited, this, &TPtTcForm::EditMessStelleChange);
  connect(AusgangRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::AusgangRadioGroupClick);
  connect(KennlinieRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::KennlinieRadioGroupClick);
  connect(FehlerRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::FehlerRadioGroupClick);
  connect(DiagrammImage, &DiagramImageWidget::pixelHovered, this, &TPtTcForm::DiagrammImageMouseMove);
  connect(DiagrammImage, &DiagramImageWidget::left, this, &TPtTcForm::DiagrammImageMouseLeave);
  connect(Image1, &DeviceImageWidget::pixelHovered, this, &TPtTcForm::Image1MouseMove);
  connect(Image1, &DeviceImageWidget::left, this, &TPtTcForm::Image1MouseLeave);
}

// Each control's page in the kind's help folder, e.g. "HTML/kv73800/output.html"; the window's own
// keyword names the folder's index page.
void TPtTcForm::SetHelpKeywords()
{
  SetHelpKeyword(this, Q(HelpKeyword(kind_, "index.html")));
  for (const ControlHelp& help : PtTcHelpFiles()) {
    // Image1Overlay is drawn by Image1 and has no widget of its own.
    if (auto* widget = findChild<QWidget*>(Q(help.Control)))
      SetHelpKeyword(widget, Q(HelpKeyword(kind_, help.File)));
  }
}

// ---- Edits --------------------------------------------------------------------------------------

void TPtTcForm::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
// Editor first, then ShowView: the controls are rewritten from the editor's view rather than left
// as the user set them, so what the editor made of the value is what appears, and the dependent
// controls follow.
void TPtTcForm::KompensationComboBoxChange() { editor_.SelectConnection(KompensationComboBox->currentIndex()); ShowView(); }
// The spin box's double is narrowed to the editor's float, e.g. 0.1 becomes the nearest float,
// about 0.100000001.
void TPtTcForm::AnfangFloatSpinEditChange() { editor_.SetRangeBegin(static_cast<float>(AnfangFloatSpinEdit->value())); ShowView(); }
void TPtTcForm::EndFloatSpinEditChange() { editor_.SetRangeEnd(static_cast<float>(EndFloatSpinEdit->value())); ShowView(); }
void TPtTcForm::EditMessStelleChange() { editor_.SetTag(EditMessStelle->text().toStdString()); ShowView(); }
void TPtTcForm::AusgangRadioGroupClick() { editor_.SetOutput(AusgangRadioGroup->ItemIndex()); ShowView(); }
void TPtTcForm::KennlinieRadioGroupClick() { editor_.SetCharacteristic(KennlinieRadioGroup->ItemIndex()); ShowView(); }
void TPtTcForm::FehlerRadioGroupClick() { editor_.SetErrorMode(FehlerRadioGroup->ItemIndex()); ShowView(); }

// ---- Live windows -------------------------------------------------------------------------------

void TPtTcForm::MenuDeviceDiagClick()
{
  ShowDiagnosis(state_, kind_.Kind, this);
  ShowView(); // the banner follows what the live window saw
}

void TPtTcForm::MenuItem13Click()
{
  ShowSimulation(state_, kind_.Kind, this);
  ShowView(); // the banner follows what the live window saw
}

// ---- Pictures -----------------------------------------------------------------------------------

void TPtTcForm::DiagrammImageMouseMove(int x, int y) { ValueLabel->setText(Q(editor_.ValueLabelText(x, y))); }
void TPtTcForm::DiagrammImageMouseLeave() { ValueLabel->clear(); }

// The hint text for the pixel under the mouse comes from the editor; neither picture handler calls
// ShowView, since only the read-out changes.
void TPtTcForm::Image1MouseMove(int x, int y) { ShowTerminalHint(*Image1, x, y, Q(editor_.TerminalHint(x, y))); }
void TPtTcForm::Image1MouseLeave() { HideTerminalHint(*Image1); }

// ---- Showing ------------------------------------------------------------------------------------

QString TPtTcForm::SaveBlockedText() const { return SpanError->text(); }

// Label3 is not captioned here: its text comes with each view in ShowView.
void TPtTcForm::UpdateControlCaptions()
{
  const PtTcCaptions c = CaptionsOf(kind_);
  Label2->setText(Q(c.Label2));
  Label4->setText(Q(c.Label4));
  Label137->setText(Q(c.Label137));
  AusgangRadioGroup->setTitle(Q(c.AusgangRadioGroup));
  KennlinieRadioGroup->setTitle(Q(c.KennlinieRadioGroup));
  FehlerRadioGroup->setTitle(Q(c.FehlerRadioGroup));
  compare_->UpdateCaption();
}

// The shell's parts go first, then this window's fields, then the pictures; each call rebuilds all
// of them from one View() snapshot.
void TPtTcForm::ShowView()
{
  const PtTcView v = editor_.View();
  ShowShellView({v.Title, v.Heading, v.DipModeText, v.Tag, v.SaveAllowed, v.DeviceLoadMenuEnabled});

  ApplyList(SensorComboBox, v.Sensors);
  // WidenPopup runs after ApplyList, so the popup is sized for the entries just loaded.
  WidenPopup(SensorComboBox);
  Label3->setText(Q(v.ConnectionLabel));
  ApplyList(KompensationComboBox, v.Connections);

  ApplyNumber(AnfangFloatSpinEdit, v.RangeBegin);
  ApplyNumber(EndFloatSpinEdit, v.RangeEnd);
  // Both range ends share the view's one unit, so the labels after the begin and end fields always
  // match.
  Label139->setText(Q(v.RangeUnit));
  Label138->setText(Q(v.RangeUnit));
  SpanError->setText(Q(v.SpanErrorText));
  // The text is set either way, but the label shows only when the view reports a span error.
  SpanError->setVisible(v.SpanErrorVisible);

  ImageAnschaltung->SetPicture(std::string(v.WiringPicture));

  AusgangRadioGroup->Apply(v.Outputs);
  KennlinieRadioGroup->Apply(v.Characteristics);
  FehlerRadioGroup->Apply(v.ErrorModes);
  // The tab order follows the screen: the left-hand fields top to bottom, then output, then error
  // mode above characteristic.
  OrderTabs({SensorComboBox, KompensationComboBox, AnfangFloatSpinEdit, EndFloatSpinEdit, AusgangRadioGroup,
             FehlerRadioGroup, KennlinieRadioGroup});

  // The view's first DIP block drives S1, the second S2.
  ImageDipS1->SetBlock(v.DipBlocks[0]);
  ImageDipS2->SetBlock(v.DipBlocks[1]);
  DiagrammImage->SetDiagram(v.Diagram);
}

} // namespace parmix
