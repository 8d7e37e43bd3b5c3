// A portrait screen with one canvas at scale 2 (270 × 480 canvas units on 540 × 960 pixels) and
// helpers to place widgets on it by their centre, in canvas units from the canvas's centre.
#pragma once

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Input::Reset();
        canvasObject = &scene.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->scaleFactor = 2.0f;
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }

    GameObject& Widget(const char* name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateGameObject(name, parent != nullptr ? parent : canvasObject);
        auto& rect = object.GetOrAddComponent<RectTransform>();
        rect.anchoredPosition = center;
        rect.sizeDelta = size;
        return object;
    }

    // A widget with an image, the usual pointer target.
    GameObject& Panel(const char* name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& object = Widget(name, center, size, parent);
        object.AddComponent<Image>();
        return object;
    }

    // Canvas units from the centre -> screen pixels.
    static glm::vec2 Screen(glm::vec2 canvasUnits) { return glm::vec2(270.0f, 480.0f) + canvasUnits * 2.0f; }

    Application app;
    Scene& scene = app.GetScene();
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::Testing
