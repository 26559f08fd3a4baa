#pragma once

#include "styleddialog.h"

namespace Ui {
class TutorialDialog;
}

// The quick-start tutorial: turns the pages of a short introduction compiled
// into the program's resources, and remembers whether to show it at start.
class TutorialDialog : public StyledDialog
{
    Q_OBJECT
public:
    explicit TutorialDialog(QWidget* parent = nullptr);
    ~TutorialDialog() override;

    void done(int result) override;

private slots:
    void on_buttonBack_clicked();
    void on_buttonNext_clicked();

private:
    void showPage(int page);
    QString pagePath(int page) const;

    Ui::TutorialDialog* ui;
    int currentPage = 1;
};
