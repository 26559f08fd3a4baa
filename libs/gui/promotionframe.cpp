#include "promotionframe.h"

#include "ui_promotionframe.h"

#include "utils.h"

namespace vrn {

PromotionFrame::PromotionFrame(QWidget* parent)
    : QFrame(parent)
    , m_ui(new ::Ui::PromotionFrame)
{
    m_ui->setupUi(this);
    connect(m_ui->promotionButton, &QPushButton::clicked, this, &PromotionFrame::promotionClicked);
}

PromotionFrame::~PromotionFrame()
{
    delete m_ui;
}

void PromotionFrame::setPromotion(Promotion promotion)
{
    m_promotion = promotion;
    m_ui->promotionButton->setPromotion(m_promotion);
}

void PromotionFrame::promotionClicked()
{
    // Only web addresses are handed to the browser, never local files or
    // other schemes a feed might name.
    if (Promotion::isWebAddress(m_promotion.promotionURL()))
        Utils::launchDefaultBrowser(m_promotion.promotionURL());
}

QSize PromotionFrame::sizeHint() const
{
    return m_ui->promotionButton->sizeHint();
}

} // namespace vrn
