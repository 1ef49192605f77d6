#pragma once
// What a header needs to declare its type's fields: the type declares
//   static void Reflect(eng::TypeBuilder<Gate>& t);
// and its .cpp, which includes engine/content/Reflection.h, lists them.

namespace eng {

class TypeInfo;
class ReadContext;
class JsonCursor;
template <class T>
class TypeBuilder;
template <class T>
class AssetRef;

}  // namespace eng
