#pragma once
// The question dialog TDialogForm (instance DialogForm): a question with a picture and up to three
// answers. Its results are those of UserPrompts.h: 6 yes, 7 no, 2 cancel (also Esc and closing the
// window).
//
//   const int answer = DialogForm->Ask(QTr(rs::kv73000::rsmoechtensieihredaten), QTr(rs::kv73000::rsja),
//                                      QTr(rs::kv73000::rsnein), QTr(rs::kv73000::rsabbrechen),
//                                      "IDB_SAVE_BIG");
#include "UserPrompts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace parmix {

class TDialogForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 387;
  static constexpr int kDesignHeight = 143;
  static constexpr int kAskWidth = 390;

  explicit TDialogForm(QWidget* parent = nullptr);

  // The calling pattern of every question: caption "Parmix", the question in Label1, the three
  // buttons visible with the caller's captions, ButtonYes the default, width 390, the picture
  // (IDB_SAVE_BIG, IDB_SAVEDEV_BIG, IDB_INFO_BIG ...) in Image1; then shown modally. Returns 6, 7
  // or 2. A question may make another answer the default (the one Enter gives) and set its width.
  int Ask(const QString& question, const QString& yes, const QString& no, const QString& cancel,
          const QString& pictureName, int defaultAnswer = kAnswerYes, int width = kAskWidth);

  // Esc and the close box answer 2 (cancel).
  void reject() override;

  QPushButton* ButtonYes = nullptr;
  QPushButton* ButtonNo = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
};

// Makes form the program's question dialog (SetQuestionDialog of UserPrompts.h): AskQuestion then
// shows it centred on the asking window, with the button captions of the current language
// (kv73000.rsja, kv73000.rsnein, kv73000.rsabbrechen). Without a form (the program passes
// nullptr, so that no dialog is made before the first question), or should it be gone, each
// question gets a dialog of its own.
void InstallDialogForm(TDialogForm* form);

} // namespace parmix
