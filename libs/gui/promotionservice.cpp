/*
 * Links a one-shot timer to the network service. startPromotionService() stores the target and
 * starts the timer, the timeout sends the request, and each received promotion goes through
 * checkPromotion(). Only a valid promotion replaces the stored one and announces widgetReady();
 * createFrame() then builds a banner from that stored copy. The static m_closedByUser flag, set by
 * closing or hiding a banner, stops every later start in the process.
 */
#include "promotionservice.h"

#include "promotionframe.h"
#include "promotionnetworkservice.h"

namespace vrn {

// Static, so one close or hide stops every service in the process.
bool PromotionService::m_closedByUser = false;

PromotionService::PromotionService(QObject* parent)
    : QObject(parent)
    , m_networkService(new PromotionNetworkService(this))
{
    connect(m_networkService, &PromotionNetworkService::promotionReceived, this, &PromotionService::checkPromotion);
    connect(&m_timer, &QTimer::timeout, m_networkService,
            qOverload<>(&PromotionNetworkService::sendPromotionRequest));
}

PromotionService::~PromotionService() = default;

void PromotionService::startPromotionService(QString target)
{
    if (m_closedByUser)
        return;
    m_networkService->setPromotionTarget(target);
    m_timer.setSingleShot(true);
    // start() without an argument uses the timer's current interval. That is 0 on a fresh service,
    // so the request goes out on the next pass of the event loop; otherwise it is the msec of an
    // earlier call.
    m_timer.start();
}

void PromotionService::startPromotionService(QString target, int msec)
{
    if (m_closedByUser)
        return;
    m_networkService->setPromotionTarget(target);
    m_timer.setSingleShot(true);
    m_timer.start(msec);
}

void PromotionService::checkPromotion(Promotion promotion)
{
    // An invalid promotion leaves the stored one in place, and createWidget() keeps showing it.
    if (!promotion.isValid())
        return;
    m_promotion = promotion;
    emit widgetReady();
}

void PromotionService::setPromotion(Promotion promotion)
{
    m_promotion = promotion;
}

QWidget* PromotionService::createWidget() const
{
    return createFrame();
}

PromotionFrame* PromotionService::createFrame() const
{
    auto* frame = new PromotionFrame(nullptr);
    frame->setPromotion(m_promotion);
    return frame;
}

void PromotionService::widgetClosedByUser()
{
    m_closedByUser = true;
}

void PromotionService::widgetVisibilityChanged(bool visible)
{
    // Hiding counts as closing; becoming visible again never clears the flag.
    if (!visible)
        m_closedByUser = true;
}

} // namespace vrn
