/*
 * Draws the world's visuals and bursts as instanced shapes. gather runs once a frame and turns
 * them into instances_, which don't depend on a view; draw can then run several times on the same
 * list, for the main view and for each map. Each draw sorts the visible instances into batches by
 * shape and detail, uploads them and draws solid shapes before the see-through bursts. The float
 * order within an instance is shared by instanceOf, the constructor's attributes and the vertex
 * shader, and has to change in all three together.
 */
#include "viewer/world_painter.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/visual.h"
#include "viewer/shape_mesh.h"

namespace viewer {

namespace {

constexpr int kInstanceFloats = ShapeInstance::kFloats;
constexpr size_t kShapes = 5;
// Each shape has a fine batch at shape * 2 and a coarse one just after it, so shape 3 uses 6 and
// 7. The bursts' batch follows them all.
constexpr size_t kBurstBatch = kShapes * 2;
constexpr glm::vec4 kBurstColour{1.0f, 0.6f, 0.15f, 0.85f};
constexpr float kBurstGrowth = 5.0f;  // metres across at its end
// Radii on screen in pixels: under the first a round shape is drawn coarse, under the
// second (a speck, such as an enemy on the minimap) as a box.
constexpr float kCoarseUnder = 60.0f;
constexpr float kBoxUnder = 3.0f;
// A unit shape's corners are this far from its middle.
constexpr float kUnitReach = 0.8660254f;

// Lit once a vertex: the shapes are smooth enough that the light between vertices reads the
// same, and the software rasteriser spends most of a frame on each pixel's work.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in mat3 normalMatrix;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec4 shade;
out float ground;
const vec3 sun = normalize(vec3(0.45, 0.8, 0.35));
void main() {
  vec4 world = model * vec4(position, 1.0);
  vec3 n = normalize(normalMatrix * normal);
  float lit = 0.3 + 0.2 * (0.5 + 0.5 * n.y) + 0.6 * max(dot(n, sun), 0.0);
  worldPosition = world.xyz;
  shade = vec4(colour.rgb * lit, colour.w);
  ground = n.y > 0.9 && world.y < 0.05 ? 1.0 : 0.0;
  gl_Position = viewProjection * world;
}
)";

// Ground lines fall on multiples of 4 metres: the test passes within 0.03 of a cell's edge, 0.12 m
// to either side. Fog grows with the square of distance, so halfway out only a quarter of the sky
// is mixed in. The sky here equals the viewer's clear colour; if they differed, far shapes would
// stand out instead of fading.
const char* kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
in vec4 shade;
in float ground;
uniform vec3 eye;
uniform float fogDistance;
out vec4 pixel;
const vec3 sky = vec3(0.58, 0.74, 0.92);
void main() {
  vec3 colour = shade.rgb;
  if (ground > 0.5) {
    vec2 cell = abs(fract(worldPosition.xz / 4.0) - 0.5);
    colour *= max(cell.x, cell.y) > 0.47 ? 0.82 : 1.0;
  }
  float fog = clamp(length(worldPosition - eye) / fogDistance, 0.0, 1.0);
  pixel = vec4(mix(colour, sky, fog * fog), shade.w);
}
)";

// Packs 16 floats of model matrix, 4 of colour and 9 of normal matrix, 29 in all. The centre,
// radius and shape stay on the CPU for culling and for picking a batch.
ShapeInstance instanceOf(const glm::mat4& model, const glm::vec4& colour, size_t shape) {
  ShapeInstance instance{};
  float* out = instance.data.data();
  out = std::copy_n(glm::value_ptr(model), 16, out);
  out = std::copy_n(glm::value_ptr(colour), 4, out);
  // Once an instance here rather than once a vertex in the shader.
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(model));
  // The inverse transpose keeps normals perpendicular to their surface when a shape is scaled
  // unevenly.
  std::copy_n(glm::value_ptr(normals), 9, out);
  instance.centre = glm::vec3(model[3]);
  const float stretch =
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                glm::length(glm::vec3(model[2]))});
  // The longest axis bounds the whole shape: a size of 2 by 1 by 1 gives a radius of about 1.73,
  // more than needed but never too small for a unit box.
  instance.radius = stretch * kUnitReach;
  instance.shape = shape;
  return instance;
}

}  // namespace

WorldPainter::WorldPainter() : program_(kVertexShader, kFragmentShader) {
  for (size_t i = 0; i < batches_.size(); ++i) {
    ShapeBatch& batch = batches_[i];
    // Undoes the batch numbering: 5 is shape 2, coarse. The cast relies on the engine's shape
    // values counting from zero in the same order as the batches.
    const auto shape = i == kBurstBatch ? engine::Shape::Sphere : static_cast<engine::Shape>(i / 2);
    const ShapeMesh mesh = shapeMesh(shape, i % 2 == 1 ? Detail::Coarse : Detail::Fine);
    // Bound first, because the vertex array records the attributes and the index buffer set below;
    // drawBatch then only has to bind it again.
    batch.vertexArray.bind();
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, 6 * sizeof(float), 0);
    floatAttribute(1, 3, 6 * sizeof(float), 3 * sizeof(float));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    batch.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, batch.instances.id());
    const int stride = kInstanceFloats * sizeof(float);
    // A matrix attribute takes one location a column, so the model fills 2 to 5 and the normal
    // matrix 7 to 9.
    for (GLuint column = 0; column < 4; ++column) {
      floatAttribute(2 + column, 4, stride, column * 4 * sizeof(float), 1);
    }
    floatAttribute(6, 4, stride, 16 * sizeof(float), 1);
    for (GLuint column = 0; column < 3; ++column) {
      floatAttribute(7 + column, 3, stride, (20 + column * 3) * sizeof(float), 1);
    }
  }
  // Unbound so that a later index buffer binding can't change the last batch's array.
  glBindVertexArray(0);
}

void WorldPainter::gather(engine::World& world, double now) {
  instances_.clear();
  for (const engine::Visual* visual : world.findAll<engine::Visual>(true)) {
    if (!visual->isEnabled()) continue;
    const engine::SceneObject& o = visual->sceneObject();
    // Read from right to left: the shape is sized, moved by its offset, then placed with its
    // object. The offset is therefore not scaled by the visual's own size.
    const glm::mat4 model = o.localToWorld() * glm::translate(glm::mat4(1.0f), visual->offset) *
                            glm::scale(glm::mat4(1.0f), visual->size);
    instances_.push_back(instanceOf(model, visual->colour, static_cast<size_t>(visual->shape)));
  }
  // The bursts have to be brought up to date before gatherBursts reads them.
  bursts_.observe(world, now);
  gatherBursts(now);
}

void WorldPainter::gatherBursts(double now) {
  for (const Burst& burst : bursts_.bursts()) {
    const float age = static_cast<float>((now - burst.start) / kBurstSeconds);
    // Halfway through its life a burst is 0.5 + 5 * 0.5 = 3 metres across, with its opacity down
    // from 0.85 to 0.425.
    const float across = 0.5f + kBurstGrowth * age;
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), burst.position), glm::vec3(across));
    glm::vec4 colour = kBurstColour;
    colour.w *= 1.0f - age;
    // kShapes is one past the last real shape number, and marks the instance as a burst.
    instances_.push_back(instanceOf(model, colour, kShapes));
  }
}

void WorldPainter::fillBatches(const ViewPoint& view, float viewHeight) {
  for (ShapeBatch& batch : batches_) batch.data.clear();
  const Frustum frustum(view);
  for (const ShapeInstance& instance : instances_) {
    if (!frustum.sees(instance.centre, instance.radius)) continue;
    // From a share of half the height to pixels. In a view 720 high with a lens of 1.73, a radius
    // of 1 is about 62 pixels at depth 10, drawn fine, and 52 at depth 12, drawn coarse.
    const float pixels = frustum.shownRadius(instance.centre, instance.radius) * viewHeight / 2;
    // Bursts are picked out first, since their number has no fine and coarse pair. For the rest
    // the comparison adds 0 or 1 to choose between the two.
    const size_t batch = instance.shape == kShapes ? kBurstBatch
                         : pixels < kBoxUnder      ? static_cast<size_t>(engine::Shape::Box) * 2
                                                   : instance.shape * 2 + (pixels < kCoarseUnder);
    batches_[batch].data.insert(batches_[batch].data.end(), instance.data.begin(),
                                instance.data.end());
  }
}

void WorldPainter::draw(const ViewPoint& view, float viewHeight) {
  fillBatches(view, viewHeight);
  program_.use();
  glUniformMatrix4fv(program_.uniform("viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform3fv(program_.uniform("eye"), 1, glm::value_ptr(view.eye));
  glUniform1f(program_.uniform("fogDistance"), view.fogDistance);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The meshes wind clockwise seen from outside; a mirroring view turns that over. Their
  // insides are never seen.
  glFrontFace(view.mirrors() ? GL_CCW : GL_CW);
  glEnable(GL_CULL_FACE);
  // Solid shapes go first and fill the depth buffer, so that the bursts can be hidden behind them.
  for (size_t i = 0; i < kBurstBatch; ++i) drawBatch(batches_[i]);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Bursts are tested against depth but don't write it, so one burst can't cut a hole in another
  // drawn after it.
  glDepthMask(GL_FALSE);
  drawBatch(batches_[kBurstBatch]);
  // glClear obeys the depth mask too: left off, the depth clear before the next map or frame would
  // do nothing.
  glDepthMask(GL_TRUE);
  // Left off for what is painted over the world afterwards.
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void WorldPainter::drawBatch(ShapeBatch& batch) {
  const auto count = static_cast<GLsizei>(batch.data.size() / kInstanceFloats);
  if (count == 0) return;
  batch.vertexArray.bind();
  glBindBuffer(GL_ARRAY_BUFFER, batch.instances.id());
  // New storage on each upload lets an earlier draw of the same frame keep its data while a map
  // refills the batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.data.size() * sizeof(float)),
               batch.data.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace viewer
