#pragma once
// A data asset: a reflected record loaded from a content file whose "type" names its registered
// class. Polymorphic families derive from a common base and each class registers its own name:
//
//   struct SpellData : eng::DataAsset {           // SpellData.h, with ReflectionFwd.h
//     std::string title; int cost = 1;
//     static void Reflect(eng::TypeBuilder<SpellData>& t);
//   };
//   struct FireSpell : SpellData {
//     float burn = 2;
//     static void Reflect(eng::TypeBuilder<FireSpell>& t);
//   };
//   // SpellData.cpp, with Reflection.h:
//   void SpellData::Reflect(eng::TypeBuilder<SpellData>& t) {
//     t.Field("title", &SpellData::title);
//     t.Field("cost", &SpellData::cost);
//   }
//   void FireSpell::Reflect(eng::TypeBuilder<FireSpell>& t) {
//     t.Base<SpellData>();
//     t.Field("burn", &FireSpell::burn);
//   }
//   ENG_REGISTER_TYPE(SpellData);
//   ENG_REGISTER_TYPE(FireSpell);
//   // content/data/spells/fire.json: { "type": "FireSpell", "title": "Fire", "burn": 3 }
//   auto spell = eng::AssetDatabase::Get().Load<SpellData>("data/spells/fire");  // a FireSpell
//
// Enum fields accept names or numbers; AssetRef fields name other assets by id; unknown fields,
// wrong kinds and bad references are reported with the file and field. One instance per asset.

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ReflectionFwd.h"

namespace eng {

class DataAsset : public Asset {
 public:
  // Runs once its fields were read. Checks that need more than one field go here; each problem
  // names its field ("waves: the last wave must have a boss").
  virtual void OnLoaded(std::vector<std::string>& problems) { (void)problems; }
};

}  // namespace eng
