"""Pairwick data generator: every data file of the game, drawn, synthesised and written from code."""
