#pragma once
// A player who answers the battle's popups the way a person in a hurry would, by the popups' own
// button handlers: at every spell choice it buys the first card it can afford once the cards are
// open (or, with none affordable, takes all when that is free, else claims a card by ad); at a
// defeat's revive offer it revives (free or by ad, as offered) or declines; at the reward panel
// it continues; a hero-unlocked popup it closes. Ads it asks for are whatever the scene's ad
// rules answer. Add it to any object of the scene:
//
//   test::PopupBot* bot = go->AddComponent<test::PopupBot>();
//   bot->reviveOnDefeat = false;

#include "engine/core/Behaviour.h"

namespace test {

class PopupBot : public eng::Behaviour {
 public:
  bool reviveOnDefeat = true;
  bool active = true;  // answers nothing while false

  int CardsBought() const { return _cardsBought; }
  int Continues() const { return _continues; }

  void Update() override;

 private:
  void AnswerSpells();
  void AnswerResult();
  int _cardsBought = 0;
  int _continues = 0;
  int _waitFrames = 0;  // after an answer: the popup's state moves on over a few frames
};

}  // namespace test
