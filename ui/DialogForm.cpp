/*
 * Builds the question dialog once (picture, word-wrapped question, three buttons that each end the
 * dialog with their answer code) and reuses it for every question. Ask resets the caption, texts,
 * button visibility and default button before running the dialog modally, so nothing from an
 * earlier question carries over. InstallDialogForm registers a callback with SetQuestionDialog
 * that holds the form through a QPointer. When the form is null or has been deleted, the callback
 * uses a temporary dialog owned by the asking window.
 */
#include "DialogForm.h"

#include "Pictures.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "i18n/Strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace parmix {

TDialogForm::TDialogForm(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("DialogForm"));
  // Title and close box only; the close box goes through reject and so answers cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Parmix"));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(64, 64);
  Image1->setAlignment(Qt::AlignCenter);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, so a question containing markup characters is shown literally.
  Label1->setTextFormat(Qt::PlainText);

  ButtonYes = new QPushButton(QStringLiteral("Ja"), this);
  ButtonYes->setObjectName(QStringLiteral("ButtonYes"));
  ButtonNo = new QPushButton(QStringLiteral("Nein"), this);
  ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
  ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonYes->setDefault(true);
  connect(ButtonYes, &QPushButton::clicked, this, [this] { done(kAnswerYes); });
  connect(ButtonNo, &QPushButton::clicked, this, [this] { done(kAnswerNo); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(kAnswerCancel); });

  auto* question = new QHBoxLayout;
  question->setSpacing(16);
  question->addWidget(Image1, 0, Qt::AlignTop);
  question->addWidget(Label1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ButtonYes, ButtonNo, ButtonCancel}) {
    button->setMinimumWidth(88);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 12);
  layout->setSpacing(12);
  layout->addLayout(question, 1);
  layout->addLayout(buttons);
  resize(kDesignWidth, kDesignHeight);
}

int TDialogForm::Ask(const QString& question, const QString& yes, const QString& no, const QString& cancel,
                     const QString& pictureName, int defaultAnswer, int width)
{
  setWindowTitle(QStringLiteral("Parmix"));
  Label1->setText(question);
  ButtonYes->setText(yes);
  ButtonNo->setText(no);
  ButtonCancel->setText(cancel);
  // The buttons are public members, so a caller may have hidden one; each question shows all three
  // again.
  for (QPushButton* button : {ButtonYes, ButtonNo, ButtonCancel})
    button->setVisible(true);
  // Any defaultAnswer other than kAnswerNo or kAnswerCancel makes Yes the preset.
  QPushButton* preset = defaultAnswer == kAnswerNo ? ButtonNo : defaultAnswer == kAnswerCancel ? ButtonCancel : ButtonYes;
  // Setting every button clears the default left from an earlier question, so Enter presses only
  // the preset.
  for (QPushButton* button : {ButtonYes, ButtonNo, ButtonCancel})
    button->setDefault(button == preset);
  preset->setFocus();
  Image1->setPixmap(Picture(pictureName));
  // The height is never below the design height of 143, and it grows with the size hint when a
  // long question wraps.
  resize(width, std::max(kDesignHeight, sizeHint().height()));
  return exec();
}

// Replaces QDialog's Rejected result (0) with the cancel code.
void TDialogForm::reject() { done(kAnswerCancel); }

void InstallDialogForm(TDialogForm* form)
{
  // The QPointer becomes null once the form is deleted, so the callback never touches a destroyed
  // dialog.
  QPointer<TDialogForm> dialog(form);
  SetQuestionDialog([dialog](QWidget* parent, const QString& text, const QString& pictureName, const QuestionStyle& style) {
    // A style width of 0 or less means the standard 390.
    const int width = style.Width > 0 ? style.Width : TDialogForm::kAskWidth;
    auto ask = [&](TDialogForm& f) {
      if (parent) {
        // centred on the asking window
        const QRect area = parent->window()->frameGeometry();
        f.adjustSize();
        // The dialog is centred using the width it is about to get in Ask, not its current width:
        // for width 390 its left edge lands 195 pixels left of the window's centre.
        f.move(area.center() - QPoint(width / 2, f.height() / 2));
      }
      // Captions are looked up on every question, so a language switch shows in the next question.
      return f.Ask(text, QTr(rs::kv73000::rsja), QTr(rs::kv73000::rsnein), QTr(rs::kv73000::rsabbrechen),
                   pictureName, style.DefaultAnswer, width);
    };
    if (dialog)
      return ask(*dialog);
    // A temporary dialog lives only for this one question.
    TDialogForm temporary(parent);
    return ask(temporary);
  });
}

} // namespace parmix
