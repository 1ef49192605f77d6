/*
 * Instantiates the view catalogue templates for screens, and reads the asset's `screens` list with
 * `typeName` as its unique key.
 */
#include "ui/screens/ScreenData.h"

#include "ui/screens/UIView.h"
#include "ui/views/ViewCatalogueImpl.h"

namespace ropefall {

template struct ViewInfo<UIView>;
template class ViewCatalogue<UIView>;

void ScreenData::Reflect(eng::TypeBuilder<ScreenData>& t) {
  t.Field("screens", &ScreenData::screens).UniqueKey("typeName");
}

ENG_REGISTER_TYPE(ScreenData);

}  // namespace ropefall
