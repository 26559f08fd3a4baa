/*
 * Shows numbered HTML pages from the program's resources one at a time, starting at page 1, with
 * Back and Next stepping the number. The startup check box holds the inverse of the stored
 * ShowTutorial flag; it is read in the constructor and written back in done, which accept and
 * reject both reach.
 */
#include "tutorialdialog.h"
#include "ui_tutorialdialog.h"

#include "applicationdata.h"
#include "engineservices.h"

#include <QFile>
#include <QUrl>

namespace {

const char* showTutorialKey = "ShowTutorial";

ApplicationData* store()
{
    return EngineServices::instance()->applicationData();
}

} // namespace

TutorialDialog::TutorialDialog(QWidget* parent)
    : StyledDialog(parent)
    , ui(new Ui::TutorialDialog)
{
    setProperty("styleable", true);
    ui->setupUi(this);
    ui->checkStartup->setChecked(!store()->value(QLatin1String(showTutorialKey), false).toBool());
    showPage(1);
}

TutorialDialog::~TutorialDialog()
{
    delete ui;
}

void TutorialDialog::done(int result)
{
    store()->setValue(QLatin1String(showTutorialKey), !ui->checkStartup->isChecked());
    StyledDialog::done(result);
}

void TutorialDialog::on_buttonBack_clicked()
{
    showPage(currentPage - 1);
}

void TutorialDialog::on_buttonNext_clicked()
{
    showPage(currentPage + 1);
}

QString TutorialDialog::pagePath(int page) const
{
    // Page 3 gives ":/tutorial/en/page03.html", the number padded with zeros to two digits.
    return tr(":/tutorial/en/page%1.html").arg(page, 2, 10, QLatin1Char('0'));
}

void TutorialDialog::showPage(int page)
{
    currentPage = page;
    ui->textBrowser->setSource(QUrl::fromLocalFile(pagePath(page)));
    ui->buttonBack->setEnabled(page > 1);
    ui->buttonNext->setEnabled(QFile::exists(pagePath(page + 1)));
}
