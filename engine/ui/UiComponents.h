#pragma once
// Every component type of the UI toolkit. Including this header registers them all with the
// component registry; Canvas.cpp includes it, so any program that has canvases can read
// templates naming any toolkit component, even one its code never mentions.

#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
