#pragma once

#include "vrngui_export.h"

#include "customstyleddialog.h"

namespace vrn {

class SubscriptionService;

namespace Ui {
class SubscriptionDialog;
}

// Asks for an e-mail address and an optional name and subscribes them to the
// maker's newsletter. A success is remembered under "/general/HasSubscribed"
// so that an offer made unasked is not repeated.
class VRNGUI_EXPORT SubscriptionDialog : public CustomStyledDialog
{
    Q_OBJECT
public:
    explicit SubscriptionDialog(QWidget* parent = nullptr, bool customTitleBar = false);
    ~SubscriptionDialog() override;

    // Runs the dialog modally; unless forced, not once the user subscribed.
    static void showDialog(bool force, QWidget* parent, bool customTitleBar);

private slots:
    void onServiceDone();
    void onServiceFailed(const QString& hint);
    void onEmailDataChanged(const QString& email);
    void on_subscribeButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui::SubscriptionDialog* m_ui;
    SubscriptionService* m_service;
};

} // namespace vrn
