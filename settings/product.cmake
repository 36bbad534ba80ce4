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
