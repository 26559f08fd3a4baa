#pragma once

#include "vrnutils_export.h"

#include <QObject>
#include <QString>

namespace vrn {

// Answers whether a service can be reached: a GET that must be answered
// with status 200 within a bound.
class VRNUTILS_EXPORT NetworkConnectivity : public QObject
{
    Q_OBJECT
public:
    // The service probed unless the settings name another one.
    static const char* const DefaultServiceUrl;
    static const char* const ServiceUrlKey;

    explicit NetworkConnectivity(QObject* parent = nullptr);

    QString serviceUrl() const;
    void setServiceUrl(const QString& url);

    // Blocks, serving every event but user input, until the service answered
    // or msec passed; true exactly when it answered with status 200.
    bool check(int msec);

private:
    QString m_serviceUrl;
};

} // namespace vrn
