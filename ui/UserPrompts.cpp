/*
 * Routes every message, question and file dialog either to an installed PromptAnswerer or to real
 * dialogs. For questions, the answerer takes precedence over an installed question dialog, which
 * takes precedence over QMessageBox. Both hooks are file-level globals set by the setters and read
 * on every call. File dialogs are built from a FileDialogRequest, with the pipe filter converted
 * to Qt's form and a missing start folder replaced.
 */
#include "UserPrompts.h"

#include "SettingsStore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace parmix {
namespace {

// Not owned: the caller must install nullptr before destroying its answerer.
PromptAnswerer* g_answerer = nullptr;
// Empty until the application installs one; while empty, questions fall back to QMessageBox.
QuestionDialog g_questionDialog;

QFileDialog* MakeFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
  auto* dialog = new QFileDialog(parent, request.Caption, StartFolderOf(request.Folder), QtFilterOf(request.Filter));
  dialog->setAcceptMode(mode);
  dialog->setDefaultSuffix(request.DefaultSuffix);
  // The preset name is applied only when one is given; otherwise the dialog keeps its own.
  if (!request.FileName.isEmpty())
    dialog->selectFile(request.FileName);
  if (mode == QFileDialog::AcceptOpen)
    dialog->setFileMode(QFileDialog::ExistingFile);
  // The option is the negation of ConfirmOverwrite, so the default of true asks before
  // overwriting.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
  return dialog;
}

QString RunFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
  // The unique_ptr deletes the dialog when the function returns; with only a parent it would live
  // on until the parent is deleted.
  std::unique_ptr<QFileDialog> dialog(MakeFileDialog(parent, request, mode));
  // A cancel or an empty selection both give the empty string that callers read as cancelled.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return {};
  return dialog->selectedFiles().constFirst();
}

} // namespace

void SetPromptAnswerer(PromptAnswerer* answerer) { g_answerer = answerer; }

void SetQuestionDialog(QuestionDialog dialog) { g_questionDialog = std::move(dialog); }

void ShowMessage(QWidget* parent, const QString& text)
{
  if (g_answerer) {
    g_answerer->message(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Parmix"), text, QMessageBox::Ok, parent);
  box.exec();
}

int AskQuestion(QWidget* parent, const QString& text, const QString& pictureName)
{
  return AskQuestion(parent, text, pictureName, QuestionStyle{});
}

int AskQuestion(QWidget* parent, const QString& text, const QString& pictureName, const QuestionStyle& style)
{
  if (g_answerer)
    return g_answerer->styledQuestion(text, pictureName, style);
  if (g_questionDialog)
    return g_questionDialog(parent, text, pictureName, style);
  // Anything other than No or Cancel presets Yes, so QuestionStyle{} gives Yes. The Width is not
  // used by this fallback.
  const QMessageBox::StandardButton preset = style.DefaultAnswer == kAnswerNo       ? QMessageBox::No
                                             : style.DefaultAnswer == kAnswerCancel ? QMessageBox::Cancel
                                                                                    : QMessageBox::Yes;
  const auto button = QMessageBox::question(parent, QStringLiteral("Parmix"), text,
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, preset);
  // Every button other than Yes or No, including closing the box, maps to kAnswerCancel.
  return button == QMessageBox::Yes ? kAnswerYes : button == QMessageBox::No ? kAnswerNo : kAnswerCancel;
}

QString AskOpenFileName(QWidget* parent, const FileDialogRequest& request)
{
  return g_answerer ? g_answerer->openFileName(request) : RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString AskSaveFileName(QWidget* parent, const FileDialogRequest& request)
{
  return g_answerer ? g_answerer->saveFileName(request) : RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

QString QtFilterOf(const QString& pipeFilter)
{
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Takes the display texts at the even indices; Qt reads each pattern from the parentheses, so
  // the pattern parts are skipped, as is an unpaired trailing part. For example, "Text
  // (*.a)|*.a|All (*.*)|*.*" has four parts, and i=0 and i=2 give "Text (*.a);;All (*)". An empty
  // input gives one part, so the result is empty.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // Qt matches "*.*" only on names with a dot; "all files" includes those without an extension.
    QString filter = parts[i];
    filter.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    filters << filter;
  }
  return filters.join(QStringLiteral(";;"));
}

QString StartFolderOf(const QString& folder)
{
  // A folder that is gone would end up as text in the dialog's file name field.
  if (!folder.isEmpty() && QFileInfo(folder).isDir())
    return folder;
  return DefaultDocumentsFolder();
}

} // namespace parmix
