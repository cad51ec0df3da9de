/*
 * Turns shader sources into a linked program and describes vertex attributes, with GL's log in the
 * exception when a build fails. It needs a current GL context throughout.
 */
#include "viewer/gl_program.h"

#include <stdexcept>

namespace viewer {

namespace {

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Only a compiled shader leaves here, and the caller then has to delete it.
  if (ok == GL_TRUE) return shader;
  char message[1024] = {};
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  glDeleteShader(shader);
  throw std::runtime_error(std::string("a shader does not compile: ") + message);
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  char message[1024] = {};
  glGetProgramInfoLog(id_, sizeof message, nullptr, message);
  // A constructor that throws gets no destructor call, so the program is deleted by hand.
  glDeleteProgram(id_);
  throw std::runtime_error(std::string("shaders do not link: ") + message);
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

void floatAttribute(GLuint index, int count, int stride, size_t offset, GLuint divisor) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  // With divisor 0 the attribute advances per vertex, with 1 once per instance.
  glVertexAttribDivisor(index, divisor);
}

}  // namespace viewer
