/*
 * Instantiates the view catalogue templates for popups, and reads the asset's `popups` list with
 * `typeName` as its unique key.
 */
#include "ui/popups/PopupData.h"

#include "ui/popups/UIPopup.h"
#include "ui/views/ViewCatalogueImpl.h"

namespace ropefall {

template struct ViewInfo<UIPopup>;
template class ViewCatalogue<UIPopup>;

void PopupData::Reflect(eng::TypeBuilder<PopupData>& t) {
  t.Field("popups", &PopupData::popups).UniqueKey("typeName");
}

ENG_REGISTER_TYPE(PopupData);

}  // namespace ropefall
