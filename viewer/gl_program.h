#pragma once

#include <string>

#include <epoxy/gl.h>

namespace viewer {

// A linked vertex and fragment shader pair; compile or link errors throw with GL's message.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  [[nodiscard]] GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// A GL buffer or vertex array name, deleted with its owner.
class GlBuffer {
 public:
  GlBuffer() { glGenBuffers(1, &id_); }
  ~GlBuffer() { glDeleteBuffers(1, &id_); }
  GlBuffer(const GlBuffer&) = delete;
  GlBuffer& operator=(const GlBuffer&) = delete;
  [[nodiscard]] GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

class GlVertexArray {
 public:
  GlVertexArray() { glGenVertexArrays(1, &id_); }
  ~GlVertexArray() { glDeleteVertexArrays(1, &id_); }
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;
  void bind() const { glBindVertexArray(id_); }

 private:
  GLuint id_ = 0;
};

// Describes a float attribute of the bound vertex array (divisor 1: one per instance).
void floatAttribute(GLuint index, int count, int stride, size_t offset, GLuint divisor = 0);

}  // namespace viewer
