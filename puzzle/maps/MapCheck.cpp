/*
 * Finds content mistakes in a puzzle map by building it and inspecting the result. CheckMapFile
 * loads the prefab and gathers its own errors first, and goes on to CheckMap only when there are
 * none. CheckMap builds an inactive copy, checks the root, ropes and receiver, passes each gate to
 * CheckGate, and destroys the copy. Findings collect in one Report as plain text, so they outlive
 * the objects they describe.
 */
#include "puzzle/maps/MapCheck.h"

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/rope/Rope.h"
#include "puzzle/balls/ConstantValue.h"
#include "puzzle/gates/BaseGateTriggerBall.h"
#include "puzzle/gates/GateCanMove.h"
#include "puzzle/gates/GateLock.h"
#include "puzzle/gates/GateTele.h"
#include "puzzle/gates/LineCurveRenderer.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/RopeSweepCut.h"

namespace ropefall {

namespace {

// Collects the messages for one built map. Paths stop at the given root, which must therefore be
// the root of the tree being checked.
class Report {
 public:
  Report(std::string file, const eng::GameObject* root) : _file(std::move(file)), _root(root) {}

  // "file: Path/To:Type.field: message" for a component's field, "file: Path/To:member" for
  // one of the object's own members, as the prefab loader words them (the root's path is empty).
  void Add(const eng::GameObject* at, const std::string& component, const std::string& field,
           const std::string& message) {
    const std::string path = PathOf(at);
    std::string where;
    // An empty component means a member of the object itself. On the root that leaves just the
    // field, as in "maps/Map06.json: children: ...".
    if (!component.empty())
      where = path + ":" + component + "." + field;
    else
      where = path.empty() ? field : path + ":" + field;
    problems.push_back(_file + ": " + where + ": " + message);
  }

  std::vector<std::string> problems;

 private:
  std::string PathOf(const eng::GameObject* go) const {
    std::string path;
    // Climbs from the object and puts each parent's name in front: "Lock" becomes "Gates/Lock",
    // and the root itself gives an empty path.
    for (; go && go != _root; go = go->ParentObject())
      path = go->Name() + (path.empty() ? "" : "/" + path);
    return path;
  }

  std::string _file;
  const eng::GameObject* _root;
};

// Compares x and y within 0.0001 and ignores z. A mirrored axis of -1 fails, since it is 2 away
// from 1.
bool UnitScale(const eng::Transform* t) {
  const eng::Vec3 s = t->LossyScale();
  return std::abs(s.x - 1) < 1e-4f && std::abs(s.y - 1) < 1e-4f;
}

// Checks what all gates share, then the rules of teleport and lock gates. Problems are added
// without stopping, except where a later check needs the value just found missing.
void CheckGate(Report& report, const BaseGateTriggerBall& gate, const std::string& type) {
  const eng::GameObject* go = gate.GetGameObject();
  if (gate.isRandomValue && gate.valueInitMax < gate.valueInitMin)
    report.Add(go, type, "valueInitMax", "the drawn range ends below its start (valueInitMin)");
  if (gate.isCanMove && !gate.gateCanMove)
    report.Add(go, type, "gateCanMove", "a moving gate needs its GateCanMove");
  // Runs for an assigned mover even when isCanMove is off. The negated comparison reports a NaN
  // time as well as zero or less.
  if (const GateCanMove* mover = gate.gateCanMove.Get(); mover && !(mover->time > 0))
    report.Add(mover->GetGameObject(), "GateCanMove", "time", "a sweep must take some time");

  if (const auto* tele = dynamic_cast<const GateTele*>(&gate)) {
    if (!tele->GateOut()) report.Add(go, type, "gateOut", "a teleport gate needs an exit");
    if (!UnitScale(go->GetTransform()))
      report.Add(go, "", "transform",
                 "balls become children of a teleport gate: it must not be scaled");
  }
  if (const auto* lock = dynamic_cast<const GateLock*>(&gate)) {
    // A drawn count is judged by its lowest possible value, so a range of 0 to 5 is reported
    // although most draws would do.
    const int count = lock->isRandomValue ? lock->valueInitMin : lock->valueInit;
    if (count <= 0)
      report.Add(go, type, lock->isRandomValue ? "valueInitMin" : "valueInit",
                 "a lock gate needs a count of at least 1");
    if (!UnitScale(go->GetTransform()))
      report.Add(go, "", "transform",
                 "balls become children of a lock gate: it must not be scaled");
    const LineCurveRenderer* line = lock->lineCurveRenderer.Get();
    if (!line) {
      report.Add(go, type, "lineCurveRenderer", "a lock gate needs its line");
      // The checks below read through the line and then its ends, so each missing piece ends the
      // gate's check here.
      return;
    }
    const eng::GameObject* lineObject = line->GetGameObject();
    if (!line->head || !line->tail) {
      report.Add(lineObject, "LineCurveRenderer", !line->head ? "head" : "tail",
                 "the line needs both ends");
      return;
    }
    // Must precede the length check, which divides by nodeRate.
    if (line->nodeRate <= 0) {
      report.Add(lineObject, "LineCurveRenderer", "nodeRate", "must be at least 1");
      return;
    }
    const float length =
        eng::Vec2::Distance(line->head->Position().XY(), line->tail->Position().XY());
    // At nodeRate 10 the shortest accepted line is 0.1. A NaN distance is reported too.
    if (!(length >= 1.f / static_cast<float>(line->nodeRate)))
      report.Add(lineObject, "LineCurveRenderer", "tail",
                 "the line is shorter than one node spacing (1 / nodeRate)");
    // EvaluateCurve walks the points in order and relies on this sorting. Equal positions pass,
    // and only the first point out of order is reported.
    for (size_t i = 1; i < line->curve.size(); ++i)
      if (line->curve[i].x < line->curve[i - 1].x) {
        report.Add(lineObject, "LineCurveRenderer", "curve[" + std::to_string(i) + "]",
                   "points must run in order along the line");
        break;
      }
  }
}

}  // namespace

std::vector<std::string> CheckMap(const eng::Prefab& map) {
  const std::string file = map.Label();
  if (!eng::Engine::Current()) return {file + ": cannot be built without a running engine"};
  std::vector<std::string> ignored;  // the prefab's own problems are the prefab check's
  bool active = true;
  eng::GameObject* root = map.BuildInactive(nullptr, active, &ignored);
  // Nothing was built, so there is nothing to destroy on this path.
  if (!root) return {file + ": nothing could be built"};
  Report report(file, root);

  // The checks from here on do not stop at a failure, so one run lists all the map's problems.
  if (!root->GetComponent<MapPuzzleInfo>())
    report.Add(root, "", "components", "a puzzle map needs a MapPuzzleInfo at its root");
  if (root->ChildCount() == 0)
    report.Add(root, "", "children", "the first child holds the ropes; the map has none");

  int ropes = 0;
  // Passing true takes in inactive objects, which matters because the whole copy is built
  // inactive.
  for (eng::Rope* rope : root->GetComponentsInChildren<eng::Rope>(true)) {
    ++ropes;
    if (!rope->GetComponent<RopeSweepCut>())
      report.Add(rope->GetGameObject(), "", "components",
                 "a rope needs a RopeSweepCut beside it to be cut");
  }
  if (ropes == 0) report.Add(root, "", "children", "a puzzle map needs at least one rope");

  bool receiver = false;
  // The tag and the solid collider must be on the same object; a tagged trigger does not count as
  // a receiver.
  for (eng::Collider2D* collider : root->GetComponentsInChildren<eng::Collider2D>(true))
    if (collider->GetGameObject()->Tag() == ConstantValue::TAG_BALLS_RECEIVER &&
        !collider->IsTrigger())
      receiver = true;
  if (!receiver)
    report.Add(root, "", "children",
               "a puzzle map needs a solid collider tagged \"BallsReceiver\"");

  for (BaseGateTriggerBall* gate : root->GetComponentsInChildren<BaseGateTriggerBall>(true))
    CheckGate(report, *gate, eng::TypeNameOf(*gate));

  // Must follow the last check, since the ropes, colliders and gates read above belong to this
  // tree.
  eng::DestroyImmediate(root);
  return report.problems;
}

std::vector<std::string> CheckMapFile(const std::filesystem::path& file, const std::string& label) {
  (void)file;
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  // Drops the last five characters, the length of ".json", to get the asset id: "maps/Map06.json"
  // becomes "maps/Map06". A label of five characters or fewer is used whole.
  const std::string id = label.size() > 5 ? label.substr(0, label.size() - 5) : label;
  std::shared_ptr<eng::Prefab> map = db.Load<eng::Prefab>(id);
  std::vector<std::string> problems = db.ErrorsOf(id);
  if (!map) {
    // A failed load without recorded errors still needs a message, or the file would pass as
    // correct.
    if (problems.empty()) problems.push_back(label + ": a puzzle map is a prefab");
    return problems;
  }
  for (std::string& line : map->Check()) problems.push_back(std::move(line));
  // A prefab with errors may build only in part, and checking that would add misleading follow-on
  // problems.
  if (problems.empty())
    for (std::string& line : CheckMap(*map)) problems.push_back(std::move(line));
  return problems;
}

namespace {
// The comma expression registers the check while this constant is initialised, so no other code
// has to call it; the value itself is just true.
[[maybe_unused]] const bool kMapsChecked =
    (eng::ContentValidator::RegisterFolder("maps", &CheckMapFile), true);
}  // namespace

}  // namespace ropefall
