// Shader compilation with the driver's messages kept for the log.
#include "engine/backend/sdl/GlShader.h"

#include <vector>

#include <GLES3/gl3.h>

namespace Engine::Sdl {

namespace {

// The length GL reports counts the closing zero and is 0 when there is no log. The buffer
// therefore holds at least one zeroed character, and an empty log reads as an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Writes log only on failure, and the failed shader is deleted here, so a caller getting 0 has
// nothing to free. On success the caller owns the shader. The source must be zero-terminated, as
// no length is passed.
GLuint CompileStage(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::uint32_t CompileGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                               std::string* error, bool retrievable) {
    std::string log;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        if (error != nullptr) {
            *error = std::string("shader de sommets « ") + name + " » refusé : " + log;
        }
        return 0;
    }
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        // The vertex stage has already compiled by now and would leak if only the fragment stage's
        // failure were reported.
        glDeleteShader(vertex);
        if (error != nullptr) {
            *error = std::string("shader de fragments « ") + name + " » refusé : " + log;
        }
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    if (retrievable) {
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glLinkProgram(program);
    // Detached, the stages are freed now rather than with the program: the driver would otherwise
    // keep their compile data for the whole game.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // The link result belongs to the program, so it can still be read with both stages detached
    // and deleted.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log has to be read before the program is deleted below, since it goes with it.
        if (error != nullptr) {
            *error = std::string("programme « ") + name + " » non lié : " + ProgramLog(program);
        }
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

const char* const GlCornerVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

GlQuad::GlQuad() {
    // Strip order: bottom-left, bottom-right, top-left, top-right. The triangles share the
    // diagonal and both wind counter-clockwise.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so the
    // bind above has to come first. Drawing later needs only the vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

GlQuad::~GlQuad() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
}

}  // namespace Engine::Sdl
