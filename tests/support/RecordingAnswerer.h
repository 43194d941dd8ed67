#pragma once
// Answers the program's message boxes, questions and file dialogs without a display: records what
// was asked and gives the queued answers.
#include "UserPrompts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace parmix {

class RecordingAnswerer : public PromptAnswerer {
public:
  QStringList Messages;
  QStringList Questions;
  QList<QuestionStyle> QuestionStyles; // the style of each question, in order
  QList<FileDialogRequest> FileRequests;
  QList<int> QuestionAnswers;   // taken from the front; kAnswerCancel when empty
  QStringList FileAnswers;      // taken from the front; empty (cancel) when empty

  void message(const QString& text) override { Messages << text; }
  int question(const QString& text, const QString&) override
  {
    Questions << text;
    return QuestionAnswers.isEmpty() ? kAnswerCancel : QuestionAnswers.takeFirst();
  }
  int styledQuestion(const QString& text, const QString& pictureName, const QuestionStyle& style) override
  {
    QuestionStyles << style;
    return question(text, pictureName);
  }
  QString openFileName(const FileDialogRequest& r) override { return fileAnswer(r); }
  QString saveFileName(const FileDialogRequest& r) override { return fileAnswer(r); }

private:
  QString fileAnswer(const FileDialogRequest& r)
  {
    FileRequests << r;
    return FileAnswers.isEmpty() ? QString() : FileAnswers.takeFirst();
  }
};

} // namespace parmix
