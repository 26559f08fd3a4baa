#pragma once

#include "vrngui_export.h"

#include "promotion.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace vrn {

class PromotionFrame;
class PromotionNetworkService;

// Lets a host show the maker's current promotion: after a delay it fetches
// the promotion for the host's target, and when it is complete and current
// announces widgetReady(); the host then asks for the banner with
// createWidget(). Once the user closed or hid a banner, no service of the
// process asks again.
class VRNGUI_EXPORT PromotionService : public QObject
{
    Q_OBJECT
public:
    explicit PromotionService(QObject* parent = nullptr);
    ~PromotionService() override;

    // A new banner showing the last valid promotion; the caller owns it.
    virtual QWidget* createWidget() const;
    PromotionFrame* createFrame() const;

    static bool m_closedByUser;

signals:
    void widgetReady();

public slots:
    void widgetClosedByUser();
    void widgetVisibilityChanged(bool visible);
    void startPromotionService(QString target, int msec);
    void startPromotionService(QString target);
    void setPromotion(Promotion promotion);

protected slots:
    void checkPromotion(Promotion promotion);

private:
    PromotionNetworkService* m_networkService;
    QTimer m_timer;
    Promotion m_promotion;
};

} // namespace vrn
