# The Debian package, made by CPack's DEB generator from the install rules: the package holds
# exactly what `cmake --install` puts under the prefix, which the installation tests check.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${KORVANE_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Korvane developers <maintainers@korvane.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# korvane_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "gaming mouse configuration utility
Korvane sets up a gaming mouse attached by USB cable or through its 2.4 GHz
receiver: DPI stages and their colours, report rate, lift-off distance, the
function of every button, macros, lighting, sleep and power options, kept in
the mouse and in four named profiles per model.

The package holds the desktop program (korvane), the command-line program
(korvane-cli) and a udev rule that gives the user logged in at the seat
access to the supported mice. A virtual mouse (--simulate) stands in when no
mouse is attached.")

# Depends is what the binaries link against, as dpkg-shlibdeps finds it; Trellis is found in the
# package itself (its private folder is named so dpkg-shlibdeps does not look for a package of it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)

# The udev rule takes effect for a mouse already plugged in: reload and trigger on install and
# removal.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/postinst ${CMAKE_CURRENT_LIST_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# Release binaries without their debugging sections; folders 0755 whatever the builder's umask.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
# The build tree is no place for packages: scripts/package.sh says where they go.
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
