#pragma once

#include "vrngui_export.h"

#include "promotion.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSslError>

class QNetworkAccessManager;

namespace vrn {

// Fetches the current promotion for a target (a product or placement name)
// from the maker's promotion service with one GET and hands it on. The
// service address and its credentials ("user:password", sent as basic
// authorisation only when set) come from the application settings.
class VRNGUI_EXPORT PromotionNetworkService : public QObject
{
    Q_OBJECT
public:
    static const char* const ServiceUrlKey;
    static const char* const CredentialsKey;
    static const char* const DefaultServiceUrl;

    explicit PromotionNetworkService(QObject* parent = nullptr);
    ~PromotionNetworkService() override;

    void setPromotionTarget(const QString& target);

signals:
    void promotionReceived(Promotion promotion);

public slots:
    void sendPromotionRequest();
    void sendPromotionRequest(QString target);
    void slotError(QNetworkReply::NetworkError error);
    void slotFinished();
    void slotSslErrors(QList<QSslError> errors);

private:
    QNetworkAccessManager* m_manager;
    QString m_target;
};

} // namespace vrn
