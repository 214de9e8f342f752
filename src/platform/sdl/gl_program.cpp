/*
 * Compiles and links a pair of shaders, then prepares what drawing needs: the location of each
 * known uniform and the texture unit of each sampler. A failure at either stage is logged with the
 * driver's text and the GL objects made so far are deleted. The program id is stored only after a
 * successful link, so for a newly made object an id of 0 means it cannot be drawn with.
 */
#include "platform/sdl/gl_program.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// A name's position here is the index of its location, so the order must match the Uniform values.
// A name in the wrong place would send values to another uniform without an error.
constexpr std::array<const char*, kUniformCount> kUniformNames = {
    "uModel",           "uViewProj",       "uNormalMatrix",   "uUvTransform",  "uDecalUvTransform",
    "uColor",           "uDecalColor",     "uMainTex",        "uDecalTex",     "uKeyLight",
    "uFillLight",       "uRimLight",       "uCameraPosition", "uSurface",      "uAlphaIsRoughness",
    "uShadowMatrix",    "uShadowStrength", "uShadowMap",      "uBumpMap",      "uBumpScale",
    "uBumpUvTransform", "uKeyColor",       "uFillColor",      "uRimColor",     "uSkyColor",
    "uGroundColor",     "uDetailMap",      "uDetailStrength", "uDetailTiling", "uWorldToModel",
};

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. At least one
    // zeroed byte is kept, so the result is then an empty string rather than a read past the end.
    std::vector<char> text(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(std::max(length, 1)));
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(std::string_view name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    log::error(str("render: the ", name, " ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   " shader does not compile: ", shaderLog(shader)));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(std::string_view name, const std::string& vertexSource,
                      const std::string& fragmentSource) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex shader failed, so one attempt logs the errors of both.
    GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects; GL puts off the deletion while they
    // are attached, and they go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log::error(str("render: the ", name, " program does not link: ", programLog(program)));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // A uniform that the shaders lack, or that the driver removed as unused, gets -1. That is
    // normal, as the list serves several programs and a small one such as the edge filter uses few
    // of the names.
    for (int i = 0; i < kUniformCount; ++i)
        locations_[size_t(i)] = glGetUniformLocation(program, kUniformNames[size_t(i)]);
    // glUniform1i writes to the current program, so this one has to be in use first; it is still
    // current on return.
    glUseProgram(program);
    // Sampler units are stored in the program, so setting them once is enough. Textures must be
    // bound to match: the main one on unit 0, then decal 1, shadow 2, bump 3 and detail 4.
    if (location(Uniform::MainTex) >= 0) glUniform1i(location(Uniform::MainTex), 0);
    if (location(Uniform::DecalTex) >= 0) glUniform1i(location(Uniform::DecalTex), 1);
    if (location(Uniform::ShadowMap) >= 0) glUniform1i(location(Uniform::ShadowMap), 2);
    if (location(Uniform::BumpMap) >= 0) glUniform1i(location(Uniform::BumpMap), 3);
    if (location(Uniform::DetailMap) >= 0) glUniform1i(location(Uniform::DetailMap), 4);
    return true;
}

}  // namespace atelier
