egg_part.egg
egg_full.egg
