/*
 * Checks that the catalogue hosts follow two keys in the local settings, with RestoreDefaults
 * called after each change to bring the hosts in line.
 */
#include "gallery/CloudCatalogueHosts.h"
#include "platform/ApplicationData.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Rad::Iviru::XCanvas::Data::CloudCatalogueHosts;

TEST(CatalogueHosts, ComeFromTheLocalSettingsAndOtherwiseFetchNothing)
{
    auto& settings = platform::ApplicationData::Current().LocalSettings();
    settings.remove(QStringLiteral("GALLERYHOST"));
    // An unset key and an ftp address must both end at a .invalid name, a domain reserved so that
    // it does not resolve.
    settings.setValue(QStringLiteral("GALLERYFAILOVERHOST"), QStringLiteral("ftp://mirror.example"));
    CloudCatalogueHosts::RestoreDefaults();
    EXPECT_TRUE(CloudCatalogueHosts::CatalogueHost().host().endsWith(QStringLiteral(".invalid")));
    EXPECT_TRUE(CloudCatalogueHosts::FailoverHost().host().endsWith(QStringLiteral(".invalid")));

    settings.setValue(QStringLiteral("GALLERYHOST"), QStringLiteral("https://catalogues.example.com"));
    CloudCatalogueHosts::RestoreDefaults();
    EXPECT_EQ(CloudCatalogueHosts::CatalogueHost(), QUrl(QStringLiteral("https://catalogues.example.com")));

    // The settings outlive this test, so both keys go before the last RestoreDefaults.
    settings.remove(QStringLiteral("GALLERYHOST"));
    settings.remove(QStringLiteral("GALLERYFAILOVERHOST"));
    CloudCatalogueHosts::RestoreDefaults();
}
