#pragma once

#include "filedialoghook.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers the program's file dialogs while it lives: each dialog takes the
// next scripted answer, a path (with the filter the user would have picked,
// or the preselected one) or a cancel; a dialog without an answer left is
// cancelled. Every request is recorded as the dialog was asked.
class ScriptedFileDialog
{
public:
    struct Request
    {
        vrn::FileDialogRequest::Kind kind;
        QString caption;
        QString dir;
        QStringList filters;
        QString preselectedFilter;
    };

    ScriptedFileDialog()
    {
        m_previous = vrn::setFileDialogHook([this](const vrn::FileDialogRequest& request) { return ask(request); });
    }
    ~ScriptedFileDialog() { vrn::setFileDialogHook(m_previous); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    void choose(const QString& path, const QString& filter = QString()) { m_answers.enqueue({path, filter}); }
    void cancel() { m_answers.enqueue({QString(), QString()}); }

    const QList<Request>& requests() const { return m_requests; }

private:
    struct Answer
    {
        QString path;
        QString filter;
    };

    QStringList ask(const vrn::FileDialogRequest& request)
    {
        m_requests.append({request.kind, request.caption, request.dir,
                           request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts),
                           request.selectedFilter ? *request.selectedFilter : QString()});
        if (m_answers.isEmpty())
            return {};
        const Answer answer = m_answers.dequeue();
        if (answer.path.isEmpty())
            return {};
        if (request.selectedFilter && !answer.filter.isEmpty())
            *request.selectedFilter = answer.filter;
        return {answer.path};
    }

    vrn::FileDialogHook m_previous;
    QQueue<Answer> m_answers;
    QList<Request> m_requests;
};
