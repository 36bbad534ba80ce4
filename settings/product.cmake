# The product settings: everything that is the maker's to choose.
# Change a default here, or pass -DTESSELO_<NAME>=value when configuring.

setting(MAKER "Velmo")
setting(PRODUCT_NAME "Velmo TesseloPDF")
setting(PRODUCT_VERSION "6.0.21.1021")

# The machine key (32-bit view) whose text values override service addresses, keys and the publisher.
setting(OVERRIDE_KEY [[SOFTWARE\Velmo\TesseloPDF Companions\Settings]])

# Sieveset: the class id of the editor's search filter, in lower case.
setting(SEARCH_FILTER_CLSID "{db236837-c91d-434f-8be1-998bf461a796}")

# Polyforge
setting(SETUP_MUTEX "{7053454C-6FAD-4553-9320-58DE2DE6D285}")
setting(PRODUCT_CODE "{D6280B8D-579F-43EE-A82F-B122C82A196D}")
setting(UPGRADE_CODE "{0D144D2F-6289-473F-8755-CF89EA74FE2A}")
setting(OLD_PRODUCT_CODE_1 "{8B36DA2C-462D-4E06-B6B1-57B16AC13301}")
setting(OLD_PRODUCT_CODE_2 "{E53C51E8-FFAD-476A-B39D-9E68DC1A8FB5}")
setting(OLD_PRODUCT_CODE_3 "{87E59420-7676-4859-A6DD-BD8A7DC553CC}")
setting(OLD_PRODUCT_CODE_4 "{B8C3EB46-8E06-40AF-88CA-620B12CA5983}")
# The installer package, and the folder of its twelve transforms (de.mst and so on). While these
# are empty the build makes a small package of the companion programs, and transforms for it.
setting(SETUP_PACKAGE "")
setting(SETUP_TRANSFORMS "")

# Everything below can also be set on an installed machine: see OVERRIDE_KEY, and product.h.in for
# the names of the values.

# The key of the enciphered language files.
setting(LANGUAGE_FILE_KEY "Qumbra Scrawl Tongue Ledger")

# The publisher, who signs what Tendmate starts and the search filter that Pactview registers:
# the common name of its code-signing certificates, under a chain for code signing that ends in a
# root of the machine (never one that only a user trusts), so that a renewed certificate needs no
# change on the machine. PUBLISHER_ISSUER, when set, narrows that to certificates issued by one
# authority, named by the SHA-256 fingerprint of its certificate or of its public key (of the DER
# SubjectPublicKeyInfo), never by its name, which any authority may carry. PUBLISHER_CERTIFICATE
# may name certificates instead, or as well, by their SHA-256 fingerprints. Fingerprints are in
# hexadecimal (colons may stay; separate several by blanks, commas or semicolons). While neither a
# name nor a certificate is set, nothing is installed or registered. The partner's settings, of the
# same kinds, count for the partner's programs only.
setting(PUBLISHER_NAME "")
setting(PUBLISHER_ISSUER "")
setting(PUBLISHER_CERTIFICATE "")
setting(PARTNER_NAME "")
setting(PARTNER_ISSUER "")
setting(PARTNER_CERTIFICATE "")
# The key of a report that waits on disk to be sent again.
setting(REPORT_KEY "QUDBRN")
# Services, as scheme, host and optional port. The regional one serves the time zone UTC+8.
setting(UPDATE_SERVICE "https://update.velmo.invalid")
setting(REGIONAL_UPDATE_SERVICE "https://update-cn.velmo.invalid")
setting(LANGUAGE_SERVICE "https://language.velmo.invalid")
setting(REPORT_SERVICE "http://report.velmo.invalid")
setting(VIEWER_REPORT_SERVICE "http://viewer-report.velmo.invalid")
setting(GLOBAL_REPORT_SERVICE "http://global-report.velmo.invalid")
setting(SURVEY_SERVICE "http://survey.velmo.invalid")
setting(LINK_SERVICE "http://link.velmo.invalid")
# Addresses that Tendmate shows or opens.
setting(SUPPORT_ADDRESS "support@velmo.invalid")
setting(DOWNLOAD_PAGE "https://www.velmo.invalid/cp/download.php?id=zr_commercial")
setting(DOWNLOADS_PAGE "https://www.velmo.invalid/downloads/")
setting(TRANSLATION_SITE "https://translate.velmo.invalid")
setting(VERSION_HISTORY_PAGE "https://www.velmo.invalid/products/tesseloPDF/version_history.php")

# ZerbinaShellExtension (without braces)
setting(ZERBINA_CLSID "077669CA-CC8D-41A2-BA1B-AA89BB64637C")
setting(ZERBINA_IID "D85A0025-AFB9-4FC0-BC56-41BE8A2D2D30")
setting(ZERBINA_LIBID "ED7BE0DA-0BDC-421D-8A8A-CDCCDCC7041A")
setting(ZERBINA_APPID "7EAA8FB1-674D-41F3-9BF1-58B13E4B6CD4")
