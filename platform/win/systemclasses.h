#pragma once

// Registers the classes that every program finds ready. Called before the first class is looked up.
void RegisterSystemClasses();
