#include "game/card/pinCollision_t.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/card/HintArrow.h"
#include "game/card/atm_pin_drag_t.h"
#include "game/card/login_t.h"
#include "game/media/AudioScript.h"
#include "game/media/DragHint.h"

void pinCollision_t::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& card = gameObject();
  if (card.name() != "atm_card" || other.gameObject().name() != "card_slot") return;

  hideArrow();
  playCue(cue::cardInsert);
  if (auto* hand = eng::Find("hintHand"))
    if (auto* hint = hand->GetComponent<DragHint>()) hint->rest();
  // Without its drag component and collider the card can neither be dragged nor touch the
  // slot again; no release step follows, so it stays where the insertion puts it.
  card.RemoveComponent<atm_pin_drag_t>();
  card.RemoveComponent<eng::Collider2D>();
  if (auto* sprite = card.GetComponent<eng::SpriteRenderer>()) sprite->order = kInsertedOrder;
  card.setPosition(kSnap);
  eng::tween::scale(&card, kInsertedScale, kSlideSeconds);
  eng::tween::move(&card, kInserted, kSlideSeconds).onComplete([] {
    if (auto* hit = eng::Find("Hit"))
      if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
    playCue(cue::celebration);
    if (login_t::obj) {
      login_t::obj->padButton->SetActive(true);
      // The keypad's field lies over the prompt, which has done its job.
      if (auto* prompt = login_t::obj->prompt) prompt->SetActive(false);
      login_t::obj->sayPinHint();
    }
  });
}
