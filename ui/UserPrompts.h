#pragma once
// The one place where the program asks the user something outside its own windows: message boxes,
// the three-answer question, file dialogs. Windows call these functions; tests install a
// PromptAnswerer in their place (tests/support/RecordingAnswerer.h records and answers).
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace parmix {

// Results of the question dialog.
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr int kAnswerCancel = 2;

// How a question is put: the answer Enter gives (its default button) and the dialog's width in
// pixels at 96 dpi (0: the dialog's own).
struct QuestionStyle {
  int DefaultAnswer = kAnswerYes;
  int Width = 0;
};

struct FileDialogRequest {
  QString Caption;
  QString Folder;   // start folder
  QString FileName; // preset name
  QString Filter;   // "Gerätedaten (*.dat)|*.dat|Alle Dateien (*.*)|*.*" style, '|' separated pairs
  QString DefaultSuffix;
  bool ConfirmOverwrite = true;
};

// What a test puts in place of the real dialogs.
class PromptAnswerer {
public:
  virtual ~PromptAnswerer() = default;
  virtual void message(const QString& text) = 0;
  virtual int question(const QString& text, const QString& pictureName) = 0;
  // Every question arrives here first; an answerer that does not care about the style leaves it.
  virtual int styledQuestion(const QString& text, const QString& pictureName, const QuestionStyle&)
  {
    return question(text, pictureName);
  }
  virtual QString openFileName(const FileDialogRequest& request) = 0; // empty: cancelled
  virtual QString saveFileName(const FileDialogRequest& request) = 0;
};

// Installs an answerer (nullptr restores the real dialogs). The caller keeps ownership.
void SetPromptAnswerer(PromptAnswerer* answerer);

// A plain modal message with an OK button.
void ShowMessage(QWidget* parent, const QString& text);
// The question dialog: Ja / Nein / Abbrechen with a picture; returns kAnswerYes, kAnswerNo or
// kAnswerCancel. The asking window supplies the translated button captions.
using QuestionDialog =
    std::function<int(QWidget* parent, const QString& text, const QString& pictureName, const QuestionStyle& style)>;
void SetQuestionDialog(QuestionDialog dialog); // the application installs DialogForm here
int AskQuestion(QWidget* parent, const QString& text, const QString& pictureName);
// The same with another default answer or width, e.g. {kAnswerNo, 500}.
int AskQuestion(QWidget* parent, const QString& text, const QString& pictureName, const QuestionStyle& style);
// File dialogs; an empty result means the user cancelled.
QString AskOpenFileName(QWidget* parent, const FileDialogRequest& request);
QString AskSaveFileName(QWidget* parent, const FileDialogRequest& request);

// "Text (*.a)|*.a|All (*.*)|*.*" -> the Qt filter "Text (*.a);;All (*)": Qt's "*.*" would hide
// files without an extension.
QString QtFilterOf(const QString& pipeFilter);

// The folder a file dialog starts in: the given one when it exists, else the documents folder (or
// the home folder), so the dialog never starts with a file name typed in.
QString StartFolderOf(const QString& folder);

} // namespace parmix
