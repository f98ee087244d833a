/*
 * Tells the three kinds of character apart by fixed integer values.
 */
#pragma once

enum class CharacterType { Player = 0, Minion = 1, Boss = 2 };
