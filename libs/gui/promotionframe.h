#pragma once

#include "vrngui_export.h"

#include "promotion.h"

#include <QFrame>

namespace Ui {
class PromotionFrame;
}

namespace vrn {

// The promotion banner: one button showing the promotion's picture; a click
// opens the promotion's link in the system browser.
class VRNGUI_EXPORT PromotionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit PromotionFrame(QWidget* parent = nullptr);
    ~PromotionFrame() override;

    QSize sizeHint() const override;

public slots:
    void setPromotion(Promotion promotion);
    void promotionClicked();

private:
    ::Ui::PromotionFrame* m_ui;
    Promotion m_promotion;
};

} // namespace vrn
