#pragma once

#include "i18nsupport.h"

#include <QTranslator>

// The program's interface translations: the toolkit's and the framework's
// catalogues, then the program's own.
class I18N : public vrn::I18NSupport
{
public:
    I18N();
    ~I18N() override;

    bool installTranslations(const QString& language) override;

private:
    QTranslator m_translator;
};
