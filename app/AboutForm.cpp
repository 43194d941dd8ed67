/*
 * Builds the About dialog and keeps its texts in the current language. The constructor creates the
 * labels, check box and close button, nests them in a picture-and-heading row above the text
 * blocks and a bottom row, and ends with FormActivate. FormActivate sets every text and picture
 * and then fixes the window size to fit them. showEvent runs it again on each show, so a changed
 * language or new company texts appear the next time the window opens. User changes to the check
 * box are reported through startInfoChanged, while setStartInfo changes it silently.
 */
#include "AboutForm.h"

#include "Pictures.h"
#include "SettingsStore.h"
#include "TextFormat.h"
#include "i18n/Strings.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace parmix {
namespace {

const QString kProgramName = QStringLiteral("Parmix");
const QString kMakerName = QStringLiteral("Korvath Instruments");

// A read-only block of lines, as high as its lines need at the window's width.
QLabel* MakeMemo(QWidget* parent, const QString& name)
{
  // The parent owns the label. Plain text keeps the lines from being read as markup, and word wrap
  // gives the label the height-for-width that FormActivate uses to size the window.
  auto* memo = new QLabel(parent);
  memo->setObjectName(name);
  memo->setTextFormat(Qt::PlainText);
  memo->setWordWrap(true);
  memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return memo;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("AboutForm"));
  // fixed border, only the close box
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Fixed to the picture's size here, so the layout reserves its space before FormActivate sets
  // the pixmap.
  Image1->setFixedSize(PictureSize(QStringLiteral("IDB_ABOUT")));
  LabelTitle = new QLabel(kProgramName, this);
  LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
  QFont titleFont = LabelTitle->font();
  titleFont.setPointSize(21);
  titleFont.setBold(true);
  LabelTitle->setFont(titleFont);
  LabelDescription = new QLabel(this);
  LabelDescription->setObjectName(QStringLiteral("LabelDescription"));
  LabelDescription->setWordWrap(true);
  LabelVersion = new QLabel(this);
  LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
  ImageLogo = new QLabel(this);
  ImageLogo->setObjectName(QStringLiteral("ImageLogo"));

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont boldFont = Label1->font();
  boldFont.setBold(true);
  Label1->setFont(boldFont);
  Memo2 = MakeMemo(this, QStringLiteral("Memo2"));
  Memo1 = MakeMemo(this, QStringLiteral("Memo1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont smallFont = Label2->font();
  smallFont.setPointSize(9);
  Label2->setFont(smallFont);
  Label2->setWordWrap(true);

  CheckBoxStartinfo = new QCheckBox(this);
  CheckBoxStartinfo->setObjectName(QStringLiteral("CheckBoxStartinfo"));
  // Checked before the connection below exists, so this initial state emits no startInfoChanged.
  CheckBoxStartinfo->setChecked(true);
  connect(CheckBoxStartinfo, &QCheckBox::toggled, this, &TAboutForm::startInfoChanged);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button1->setMinimumWidth(120);
  // Closing with the button accepts the dialog, so exec returns Accepted.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* heading = new QVBoxLayout;
  heading->setSpacing(4);
  heading->addWidget(LabelTitle);
  heading->addWidget(LabelDescription);
  heading->addWidget(LabelVersion);
  heading->addStretch(1);
  heading->addWidget(ImageLogo);
  auto* top = new QHBoxLayout;
  top->setSpacing(18);
  top->addWidget(Image1, 0, Qt::AlignTop);
  top->addLayout(heading, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CheckBoxStartinfo, 1);
  bottom->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 14);
  layout->setSpacing(6);
  layout->addLayout(top);
  layout->addSpacing(10);
  layout->addWidget(Label1);
  layout->addWidget(Memo2);
  layout->addSpacing(8);
  layout->addWidget(Memo1);
  layout->addWidget(Label2);
  // Takes any height beyond what the contents need, for example when kDesignHeight is the larger
  // value, so the button row stays at the bottom.
  layout->addStretch(1);
  layout->addLayout(bottom);

  // Runs last because it reads the finished layout to size the window.
  FormActivate();
}

void TAboutForm::setStartInfo(bool on)
{
  // Blocks the box's signals until this function returns, so a value set by the caller is not
  // reported back as a user change.
  const QSignalBlocker quiet(CheckBoxStartinfo);
  CheckBoxStartinfo->setChecked(on);
}

void TAboutForm::setCompanyTexts(const QString& companyText, const QString& companyContacts)
{
  // Only stored here; the texts reach Memo1 at the next FormActivate, which the next show runs.
  companyText_ = companyText;
  companyContacts_ = companyContacts;
}

bool TAboutForm::startInfo() const { return CheckBoxStartinfo->isChecked(); }

void TAboutForm::FormActivate()
{
  setWindowTitle(kProgramName + QStringLiteral(" - ") + kMakerName);
  Image1->setPixmap(Picture(QStringLiteral("IDB_ABOUT")));
  ImageLogo->setPixmap(Picture(QStringLiteral("IDB_KORVATH"), QSize(210, 45)));
  LabelTitle->setText(kProgramName);
  LabelDescription->setText(QTr(rs::about::rseinstellprogrammfuer));
  LabelVersion->setText(QTr(rs::main::rsversion) + QLatin1Char(' ') + QLatin1String(kSettingsVersion));
  Label1->setText(FormatText(QTr(rs::about::rsverwendungshinweis), {kProgramName}));
  Memo2->setText(QStringList{QTr(rs::about::rsverwendungshinweis1), QTr(rs::about::rsverwendungshinweis2),
                                  QTr(rs::about::rsverwendungshinweis3), QTr(rs::about::rsverwendungshinweis4)}
                          .join(QLatin1Char('\n')));
  // The empty entry becomes a blank line after the notice. With both company texts empty, the
  // result is the notice and a trailing newline; with one text, say "A", it is the notice, a blank
  // line, then "A".
  QStringList notice{QTr(rs::about::rscopyright), QString()};
  for (const QString& company : {companyText_, companyContacts_})
    if (!company.isEmpty())
      notice << company;
  Memo1->setText(notice.join(QLatin1Char('\n')));
  Label2->setText(QTr(rs::about::rsbildnachweis));
  CheckBoxStartinfo->setText(QTr(rs::about::rscbstartinfo));
  Button1->setText(QTr(rs::about::rscloseinfo));
  // the design width (more only if a text cannot wrap), as high as the wrapped texts need
  const int width = std::max(kDesignWidth, layout()->totalMinimumSize().width());
  // Word-wrapped labels make the layout height-for-width, so the height is asked for at the chosen
  // width; otherwise the size hint's height is used.
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                   : layout()->totalSizeHint().height();
  // Never smaller than 417 by 378, and fixed, so the user cannot resize the window.
  setFixedSize(width, std::max(kDesignHeight, height));
}

void TAboutForm::showEvent(QShowEvent* event)
{
  FormActivate();
  QDialog::showEvent(event);
}

} // namespace parmix
