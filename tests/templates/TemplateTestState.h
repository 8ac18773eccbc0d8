#pragma once
// Keeps catalogue tests apart: saves the application state that a build reads (units, number cultures) and
// puts it back, with a fresh catalogue, when the test ends.

#include "app/state/XSingleton.h"
#include "templates/LabelDataSource.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

class TemplateCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& state = Rad::Iviru::Util::XSingleton::Instance();
        m_units = state.Units;
        m_system = state.systemprovider;
        m_provider = state.provider;
        // A known culture with a decimal point, whatever the machine's is.
        state.systemprovider = QLocale(QLocale::English, QLocale::UnitedStates);
        state.provider = state.systemprovider;
        state.Units = QStringLiteral("Inches");
        Rad::Iviru::XCanvas::Data::LabelDataSource::ResetDataSource();
    }

    void TearDown() override
    {
        auto& state = Rad::Iviru::Util::XSingleton::Instance();
        state.Units = m_units;
        state.systemprovider = m_system;
        state.provider = m_provider;
        Rad::Iviru::XCanvas::Data::LabelDataSource::ResetDataSource();
        state.provider = m_provider;
    }

    static Rad::Iviru::Util::XSingleton& State() { return Rad::Iviru::Util::XSingleton::Instance(); }

private:
    QString m_units;
    QLocale m_system;
    QLocale m_provider;
};
