# The app's store address, which every language's share text ends with. The language files are
# written from their templates (assets/Resources/XML/Language_*.xml.in) when the build is
# configured, so a build for another store or another app id only needs
#   cmake -DATELIER_STORE_LINK=https://... <build dir>
# The written files are build output (gitignored); edit the templates.
set(ATELIER_STORE_LINK "https://play.google.com/store/apps/details?id=com.lunavel.atelier"
    CACHE STRING "Store address at the end of the share text of every language")

function(atelier_write_language_files)
  set(folder ${PROJECT_SOURCE_DIR}/assets/Resources/XML)
  # The link goes into XML text: escape what XML would read as markup.
  string(REPLACE "&" "&amp;" STORE_LINK "${ATELIER_STORE_LINK}")
  string(REPLACE "<" "&lt;" STORE_LINK "${STORE_LINK}")
  string(REPLACE ">" "&gt;" STORE_LINK "${STORE_LINK}")
  file(GLOB templates CONFIGURE_DEPENDS ${folder}/Language_*.xml.in)
  foreach(template ${templates})
    get_filename_component(name ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    # @ONLY: a "${" in a text stays as written.
    configure_file(${template} ${folder}/${name} @ONLY)
  endforeach()
endfunction()
atelier_write_language_files()
